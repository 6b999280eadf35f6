#pragma once

#include <map>
#include <string>
#include <vector>

#include "localisation/localization_settings.h"
#include "platform/core/describe.h"
#include "platform/scene/template.h"
#include "shell/settings/scene_map.h"
#include "shell/sound/sound_tables.h"

namespace zumi {

/// Who the game is, and which store this build is for.
struct GameSettings {
  enum class AndroidStoreType { GooglePlay = 1, AmazonAppStore = 2, HUAWEIAppGallery = 3 };
  DESCRIBE_NESTED_ENUM(AndroidStoreType, GooglePlay, AmazonAppStore, HUAWEIAppGallery)

  std::string iconsPathRelativeToAssetsFolder;
  AndroidStoreType androidStore = AndroidStoreType::GooglePlay;
  int gameId = 0;  ///< In the catalogue and the cloud service.
  std::string schemeUrl;
  std::string productName;
  std::string companyName;
  std::string version;
  int bundleVersionCode = 0;
  std::string androidIdentifier;
  std::string iosIdentifier;
  std::string huaweiStoreId;

  DESCRIBE_RECORD(GameSettings, (), iconsPathRelativeToAssetsFolder, androidStore, gameId, schemeUrl, productName,
                  companyName, version, bundleVersionCode, androidIdentifier, iosIdentifier, huaweiStoreId)
};

inline bool IsUDP(GameSettings::AndroidStoreType store) {
  return store == GameSettings::AndroidStoreType::HUAWEIAppGallery;
}

/// Where the back key leads from a scene.
struct BackSceneLoadConfig {
  std::string backScene;  ///< "AndroidDialog" asks whether to leave the app.
  bool withAnimation = false;

  DESCRIBE_RECORD(BackSceneLoadConfig, (), backScene, withAnimation)
};

using Name_Back_Scene = std::map<std::string, BackSceneLoadConfig>;

/// The game's tables and switches for the framework's features.
struct GameExtraSettings {
  std::string defaultCloseWindowSound;
  Name_Back_Scene nameBackScene;
  Name_Audio backgroundMusics;
  Name_AudioEvent audioEvents;
  std::vector<TemplatePtr> dontDestroyOnLoad;  ///< Created at start-up.
  AudioClipPaths audiolClipPaths;
  bool multiTouchEnabled = false;
  GameLocalizationSettings localizationSettings;
  SceneMap sceneMap;
  bool useCloudGameData = false;
  int gameDataVersion = 0;
  bool useNewEndSession = false;
  bool useAnalytics = false;

  DESCRIBE_RECORD(GameExtraSettings, (), defaultCloseWindowSound, nameBackScene, backgroundMusics, audioEvents,
                  dontDestroyOnLoad, audiolClipPaths, multiTouchEnabled, localizationSettings, sceneMap,
                  useCloudGameData, gameDataVersion, useNewEndSession, useAnalytics)
};

}  // namespace zumi
