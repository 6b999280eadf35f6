#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/describe.h"

namespace zumi {

enum class GameSkillType {
  GrossMotor = 1,
  FineMotor,
  Coordination,
  Exploring,
  Visual,
  Creativity,
  Imagination,
  Emotion,
  ProblemSolving,
};
DESCRIBE_ENUM(GameSkillType, GrossMotor, FineMotor, Coordination, Exploring, Visual, Creativity, Imagination, Emotion,
              ProblemSolving)

/// One entry of the catalogue: a game, or a bundle of games.
struct LibraryGame {
  /// The kind of tile that a row shows it as.
  enum class AppearanceType { Regular, Round, Numbered, RegularBig, RoundBig, NumberedBig };
  DESCRIBE_NESTED_ENUM(AppearanceType, Regular, Round, Numbered, RegularBig, RoundBig, NumberedBig)

  struct IdStart {
    static constexpr int GAME = 0;
    static constexpr int GAME_BUNDLE = 1000000;
    static constexpr int TYPE_RANGE = 1000000;
  };

  /// The record of a store that does not have the game is empty.
  struct Platforms {
    struct StoreInfo {
      std::string bundleId;
      bool isComingSoon = false;
      std::string storeUrl;
      std::string storeId;

      DESCRIBE_RECORD(StoreInfo, (), bundleId, isComingSoon, storeUrl, storeId)
    };

    struct IOSInfo : StoreInfo {
      std::string urlScheme;  ///< Also the scheme of deep links into the game on Android.
      std::string itunesLink;

      DESCRIBE_RECORD(IOSInfo, (StoreInfo), urlScheme, itunesLink)
    };

    using AppGalleryInfo = StoreInfo;

    IOSInfo ios;
    StoreInfo googlePlay;
    StoreInfo amazon;
    AppGalleryInfo appGallery;

    DESCRIBE_RECORD(Platforms, (), ios, googlePlay, amazon, appGallery)
  };

  static bool IsGameBundle(int gameId) {
    return gameId > IdStart::GAME_BUNDLE && gameId < IdStart::GAME_BUNDLE + IdStart::TYPE_RANGE;
  }
  bool IsGameBundle() const { return IsGameBundle(id); }

  /// The record of the store that this build is made for.
  const Platforms::StoreInfo& GetStoreInfo() const;
  const std::string& GetBundleId() const { return GetStoreInfo().bundleId; }
  const std::string& GetStoreUrl() const { return GetStoreInfo().storeUrl; }
  bool IsComingSoon() const { return GetStoreInfo().isComingSoon; }
  /// -1 when the store's id is not a number.
  int GetStoreID() const;

  std::string GetScrollItemTextureUrl(AppearanceType appearanceType) const;

  /// Both tell whether the store was asked to open. The product sheet needs a catalogue that allows it.
  bool TryOpenProductSheet() const;
  bool OpenBundleAppStore() const;

  int id = 0;
  std::string displayNameKey;
  std::string coverPhotoUrl;
  std::string roundUrl;
  std::string regularUrl;
  std::string iconUrl;
  std::string videoUrl;
  std::vector<GameSkillType> skills;
  bool isEditorChoice = false;
  bool isNew = false;
  std::vector<int> games;  ///< A bundle's members.
  Platforms platforms;

  DESCRIBE_RECORD(LibraryGame, (), id, displayNameKey, coverPhotoUrl, roundUrl, regularUrl, iconUrl, videoUrl, skills,
                  isEditorChoice, isNew, games, platforms)
};

/// Stays valid when a newer catalogue replaces the one it came from.
using LibraryGamePtr = std::shared_ptr<const LibraryGame>;

inline bool IsNumbered(LibraryGame::AppearanceType type) {
  return type == LibraryGame::AppearanceType::Numbered || type == LibraryGame::AppearanceType::NumberedBig;
}

}  // namespace zumi
