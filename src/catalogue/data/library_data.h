#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalogue/data/library_game.h"
#include "catalogue/data/library_structure.h"

namespace zumi {

/// The catalogue document: the maker's games, their layout on the screen and their texts.
class LibraryData {
 public:
  struct LocalizationText {
    std::string key;
    std::string value;

    DESCRIBE_RECORD(LocalizationText, (), key, value)
  };

  struct ConversionPeriod {
    std::string type;
    std::int64_t period = 0;

    DESCRIBE_RECORD(ConversionPeriod, (), type, period)
  };

  static constexpr const char* FEATURED_GAME_INDEX_KEY = "ZumiCore_Library_LibraryData_FeaturedGameIndex";
  static constexpr const char* FEATURED_GAME_CHANGED_TIME_KEY = "ZumiCore_Library_LibraryData_FeaturedGameChangedTime";

  /// Prepares the document for this build, before any lookup. `ignoreTimers` starts the featured rotation afresh.
  void Init(bool ignoreTimers);
  /// Moves on to the next featured game when it is time.
  void RefreshSectionsIfNeeded();

  /// Both log a game that is missing, and give null. Of entries with one id, the first counts.
  LibraryGamePtr GetGame(int gameId) const;
  LibraryGamePtr GetFeaturedGame();

  /// Without a fallback, an unknown key is logged and stands for its text.
  std::string GetLocalizationText(const std::string& key, std::optional<std::string> fallBackText = {}) const;
  /// What a game's button says: to play it, that it is coming soon, or else the text of `storeTextKey`.
  std::string GetButtonText(const LibraryGame& game, const std::string& storeTextKey) const;

  LibraryStructureBase* GetStructure(LibraryType libraryType);
  bool ShouldUseNativeAppstore() const { return regularStructure.gameWindow.openAppStoreInApp; }

  LibraryRegularStructure regularStructure;
  std::vector<LibraryGame> games;
  std::vector<LocalizationText> localizationTexts;
  std::string languageCode;
  std::string countryCode;
  std::string dateModified;  ///< The document's version mark.
  int cmsVersion = 0;
  int publishTimestamp = 0;
  std::vector<int> relatedGames;
  std::vector<int> top10Games;
  std::vector<int> top10GamesFallback;
  std::string countryLocalizedName;
  std::vector<ConversionPeriod> conversionPeriods;

  DESCRIBE_RECORD(LibraryData, (), regularStructure, games, localizationTexts, languageCode, countryCode, dateModified,
                  cmsVersion, publishTimestamp, relatedGames, top10Games, top10GamesFallback, countryLocalizedName,
                  conversionPeriods)

 private:
  void SyncCurrentGame();
  void RemoveGamesThatAreNotInThisPlatform();
  void BuildSections(bool refreshOnly, bool ignoreTimers);
  /// Features the candidate at `index`, and gives the index as wrapped around the candidates.
  int SyncFeaturedGameIndex(int index, bool refreshOnly);
  void BuildRelatedGames(int featuredIndex);
  bool ShouldRecalculateFeaturedGame() const;
  std::int64_t GetFeaturedGameRotationInterval() const;

  mutable std::unordered_map<int, LibraryGamePtr> _hashedGames;
  mutable std::unordered_map<std::string, std::string> _hashedLocalizationTexts;
  std::optional<int> _featuredGameId;
};

}  // namespace zumi
