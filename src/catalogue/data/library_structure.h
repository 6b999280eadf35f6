#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "catalogue/data/library_game.h"
#include "catalogue/data/library_utils.h"
#include "platform/core/codec.h"

namespace zumi {

enum class LibraryType { Regular = 1 };
DESCRIBE_ENUM(LibraryType, Regular)

/// One row of the catalogue.
struct LibrarySection {
  /// What fills the row. `None` and `New` keep the games that the document gives them.
  enum class Type { None, Top10, New, RelatedGames };
  DESCRIBE_NESTED_ENUM(Type, None, Top10, New, RelatedGames)

  bool ContainsGame(int gameId) const;
  LibraryGame::AppearanceType GetGamesAppearanceType() const { return _gamesAppearanceType; }
  Type GetSectionType() const { return _type; }
  const std::vector<SortType>& GetSortTypes() const { return _sortTypes; }

  int id = 0;
  std::string titleTextKey;
  std::string iconUrl;
  std::vector<int> games;

 private:
  friend struct Codec<LibrarySection>;

  LibraryGame::AppearanceType _gamesAppearanceType = LibraryGame::AppearanceType::Regular;
  Type _type = Type::None;
  std::vector<SortType> _sortTypes;
};

/// Turns the names under "template", "type" and "sortBy" into their members as it reads.
template <>
struct Codec<LibrarySection> {
  static void Read(LibrarySection& section, const Data& data, const Reader& reader);
};

/// A layout of the catalogue: its rows from top to bottom.
struct LibraryStructureBase {
  /// The types, `None` aside, of the rows that hold the game.
  std::set<LibrarySection::Type> GetGameSectionTypes(int gameId) const;

  LibraryType libraryType{};
  std::vector<LibrarySection> sections;

  DESCRIBE_RECORD(LibraryStructureBase, (), libraryType, sections)
};

/// The layout with a featured header above the rows.
struct LibraryRegularStructure : LibraryStructureBase {
  struct Featured {
    std::vector<SortType> GetSortTypes() const { return LibraryUtils::ParseSortTypes(sortBy); }

    std::vector<int> games;  ///< The candidates.
    std::string buttonTextKey;
    std::vector<std::string> sortBy;
    std::int64_t rotationInterval = 0;  ///< In seconds.

    DESCRIBE_RECORD(Featured, (), games, buttonTextKey, sortBy, rotationInterval)
  };

  struct GameWindow {
    std::string buttonTextKey;
    std::string buttonPlayTextKey;
    bool openAppStoreInApp = false;

    DESCRIBE_RECORD(GameWindow, (), buttonTextKey, buttonPlayTextKey, openAppStoreInApp)
  };

  struct GameBundleWindow {
    std::string buttonTextKey;
    std::string buttonPlayTextKey;

    DESCRIBE_RECORD(GameBundleWindow, (), buttonTextKey, buttonPlayTextKey)
  };

  Featured featured;
  GameWindow gameWindow;
  GameBundleWindow gameBundleWindow;

  DESCRIBE_RECORD(LibraryRegularStructure, (LibraryStructureBase), featured, gameWindow, gameBundleWindow)
};

}  // namespace zumi
