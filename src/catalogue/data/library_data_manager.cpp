#include "catalogue/data/library_data_manager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "catalogue/data/library_response.h"
#include "catalogue/remote_textures/remote_textures_gc_manager.h"
#include "catalogue/remote_textures/remote_textures_manager.h"
#include "cloud/account/user.h"
#include "cloud/client/zumi_cloud_manager.h"
#include "localisation/localization_info.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/device/application.h"
#include "platform/device/preferences.h"
#include "shell/settings/settings_manager.h"
#include "shell/utils/loading.h"
#include "storage/android/android_file_manager.h"
#include "storage/file_manager.h"

namespace zumi {
namespace {

constexpr const char* kTexturesOwner = "Library";

constexpr const char* kShippedDocument = "ZumiCore/Library/DefaultData/LibraryDefaultJson";

bool HasChanged(const char* key, const std::string& current) {
  const std::string stored = Preferences::GetString(key);
  return !stored.empty() && stored != current;
}

/// The games of the first row come first; among them, and among the rest, those of the second row; and so on.
std::vector<const LibraryGame*> GamesFromTheTop(const LibraryData& data) {
  std::vector<const LibraryGame*> games;
  for (const LibraryGame& game : data.games) games.push_back(&game);
  const auto& sections = data.regularStructure.sections;
  for (auto section = sections.rbegin(); section != sections.rend(); ++section) {
    std::ranges::stable_partition(games, [&](const LibraryGame* game) { return section->ContainsGame(game->id); });
  }
  return games;
}

}  // namespace

REGISTER_COMPONENT(LibraryDataManager)

void LibraryDataManager::OnCreate() {
  if (!BecomeSingleInstance(Instance)) return;
  AndroidFileManager::OnChangedSavingFilesAppsPackageAction.Subscribe(
      this, &LibraryDataManager::OnAndroidChangedSavingFilesAppsPackage);
}

void LibraryDataManager::OnStart() {
  if (Instance != this) return;
  LoadCachedOrDefaultData();
  Refresh();
}

bool LibraryDataManager::ShouldUserSeeNewContent() const {
  return Preferences::GetInt(Keys::USER_HAS_NOT_SEEN_NEW_CONTENT) == 1;
}

void LibraryDataManager::MarkNewContentAsSeen() { Preferences::DeleteKey(Keys::USER_HAS_NOT_SEEN_NEW_CONTENT); }

void LibraryDataManager::OnGameResume() {
  _cachedIsGameInstalled.clear();
  _cachedIsGameBundleInstalled.clear();
  _cachedInstalledGames.reset();

  const double age = Clock::SecondsSinceStart() - _lastDownloadEverythingCallTime;
  if (!_currentData || _textureDownloadsFailureCount > 0 || age >= ALLOW_DOWNLOAD_EVENRYTHING_AGAIN_AFTER_DURATION) {
    Refresh();
  }
}

void LibraryDataManager::OnAndroidChangedSavingFilesAppsPackage() {
  if (!Application::IsAndroid()) return;
  Log::Info("LibraryDataManagter OnAndroidChangedSavingFilesAppsPackage");
  FileManager::instance->StopAndDiscardAllAsyncOperations();
  RemoteTexturesManager::Instance->StopAndDiscardAllDownloads();
  StopAllRoutines();
  Refresh();
}

void LibraryDataManager::LoadCachedOrDefaultData() {
  const int buildNumber = SettingsManager::instance->MainSettings().bundleVersionCode;
  if (Preferences::GetInt(Keys::LAST_BUILD_NUMBER) != buildNumber) {
    Preferences::DeleteKey(Keys::DATA);
    Preferences::SetInt(Keys::LAST_BUILD_NUMBER, buildNumber);
  }

  std::optional<LibraryData> data;
  // One stored before replies were bounded could slow every launch.
  if (const std::size_t size = Preferences::GetString(Keys::DATA).size(); size > LibraryResponse::kMostBytes) {
    Log::Error("The stored catalogue is too large ({} bytes); the shipped one is read instead", size);
    Preferences::DeleteKey(Keys::DATA);
  } else {
    data = Utils::TryLoadSerializableClassFromPreferences<LibraryData>(Keys::DATA);
  }
  if (!data) data = Utils::TryLoadSerializableClassFromResources<LibraryData>(kShippedDocument);
  if (data) {
    _currentData = std::make_shared<LibraryData>(std::move(*data));
    _currentData->Init(false);
  }

  _isGameInReview = Preferences::GetInt(Keys::IS_GAME_IN_REVIEW, 1) == 1;
  _shouldSendAnalyticsEvents = Preferences::GetInt(Keys::SHOULD_SEND_ANALYTICS_EVENTS, 0) == 1;
  PrintGameModeInfo(true);
}

void LibraryDataManager::PrintGameModeInfo(bool isLocal) const {
  Log::Info("GameInfo: {}\nR: {}\nA: {}\n", isLocal ? "Local" : "Remote", _isGameInReview ? "True" : "False",
            _shouldSendAnalyticsEvents ? "True" : "False");
}

void LibraryDataManager::Refresh() {
  if (!IsDownloadEverythingInProgress()) _refresh = Start(DownloadEverythingIfNeeded());
}

Routine LibraryDataManager::DownloadEverythingIfNeeded() {
  _lastDownloadEverythingCallTime = Clock::SecondsSinceStart();
  while (!User::CanUseCloud()) co_await NextFrame();

  const std::string lastModified = _currentData ? _currentData->dateModified : "";
  co_await DownloadJson();

  _textureDownloadsInProgressCount = _textureDownloadsFailureCount = 0;
  if (_currentData) {
    DownloadGamesTexturesIfNeeded(*_currentData);
    // The shipped document claims its pictures too, or a promotion that has borrowed one would delete it.
    const bool isNew = _currentData->dateModified != lastModified;
    if (isNew || !RemoteTexturesGCManager::IsKnownOwner(kTexturesOwner)) UpdateRemoteTexturesGC();
  }
  _isReady = _currentData != nullptr;
  while (_textureDownloadsInProgressCount > 0) co_await NextFrame();
}

Routine LibraryDataManager::DownloadJson() {
  const auto codes = LocalizationInfo::GetLanguageCodeAndCountryCode();
  Json request;
  if (HasChanged(Keys::LAST_LANGUAGE_REQUEST, codes.languageCode) ||
      HasChanged(Keys::LAST_COUNTRY_REQUEST, codes.countryCode)) {
    request["did_user_change_settings"] = "1";
  }
  request["language_code"] = codes.languageCode;
  request["country_code"] = codes.countryCode;
  if (_currentData) request["date_modified"] = _currentData->dateModified;

  // The reply is taken even when this routine has been stopped meanwhile.
  const auto isAnswered = std::make_shared<bool>(false);
  const ZumiCloudManager::Callback<LibraryResponse> onReply = [self = Ref(this), codes,
                                                               isAnswered](const LibraryResponse& response) {
    *isAnswered = true;
    if (self) self->TakeReply(response, codes.languageCode, codes.countryCode);
  };
  ZumiCloudManager::Instance->SendOperation("get_library", {{"library_data", request}}, onReply);
  while (!*isAnswered) co_await NextFrame();
}

void LibraryDataManager::TakeReply(const LibraryResponse& response, const std::string& languageCode,
                                   const std::string& countryCode) {
  response.Log();
  if (response.IsResultOk()) {
    if (!response.isAlreadyUpToDate && TryAcceptDocument(response)) {
      Preferences::SetString(Keys::LAST_LANGUAGE_REQUEST, languageCode);
      Preferences::SetString(Keys::LAST_COUNTRY_REQUEST, countryCode);
    }
    _isGameInReview = response.isGameInReview;
    _shouldSendAnalyticsEvents = response.shouldSendAnalyticsEvents;
    Preferences::SetInt(Keys::IS_GAME_IN_REVIEW, _isGameInReview);
    Preferences::SetInt(Keys::SHOULD_SEND_ANALYTICS_EVENTS, _shouldSendAnalyticsEvents);
  }
  PrintGameModeInfo(false);
}

bool LibraryDataManager::TryAcceptDocument(const LibraryResponse& response) {
  const std::string& json = response.libraryJson;
  if (!response.document) {
    Log::Error("Failed to parse libraryJson[{}]", json);
    return false;
  }
  const LibraryData* data = &*response.document;
  if (data->dateModified.empty()) {
    Log::Error("libraryData.dateModified is null or empty!");
    return false;
  }
  Log::Info("Downloaded new library json! cms_version[{}] dateModified[{}]", data->cmsVersion, data->dateModified);
  _currentData = std::make_shared<LibraryData>(*data);
  _currentData->Init(true);
  Preferences::SetString(Keys::DATA, json);
  Preferences::SetInt(Keys::USER_HAS_NOT_SEEN_NEW_CONTENT, 1);
  return true;
}

/// What the screen shows first is queued first.
void LibraryDataManager::DownloadGamesTexturesIfNeeded(LibraryData& data) {
  _requiredTextureNames.clear();
  const LibraryGamePtr current = GetCurrentGame();
  if (current) DownloadTextureIfNeeded(current->iconUrl);

  std::vector<const LibraryGame*> games = GamesFromTheTop(data);
  if (const LibraryGamePtr featured = data.GetFeaturedGame()) {
    for (const auto& url : {featured->coverPhotoUrl, featured->regularUrl, featured->roundUrl, featured->iconUrl}) {
      DownloadTextureIfNeeded(url);
    }
    std::erase_if(games, [&](const LibraryGame* game) { return game->id == featured->id; });
  }
  for (const LibraryGame* game : games) {
    DownloadTextureIfNeeded(game->regularUrl);
    DownloadTextureIfNeeded(game->roundUrl);
  }
  for (const LibraryGame* game : games) {
    if (!current || game->id != current->id) DownloadTextureIfNeeded(game->iconUrl);
    DownloadTextureIfNeeded(game->coverPhotoUrl);
  }
  for (const LibrarySection& section : data.regularStructure.sections) DownloadTextureIfNeeded(section.iconUrl);
}

void LibraryDataManager::DownloadTextureIfNeeded(const std::string& url) {
  if (Text::Trim(url).empty()) return;
  ++_textureDownloadsInProgressCount;
  const auto onFinish = [self = Ref(this)](RemoteTexturesManager::ResultType result) {
    if (!self) return;
    --self->_textureDownloadsInProgressCount;
    if (result == RemoteTexturesManager::ResultType::Failure) ++self->_textureDownloadsFailureCount;
  };
  _requiredTextureNames.insert(RemoteTexturesManager::Instance->DownloadTextureIfNeeded(url, onFinish, true));
}

void LibraryDataManager::UpdateRemoteTexturesGC() {
  if (_requiredTextureNames.empty()) return Log::Error("_requiredTextureNames.Count == 0");
  RemoteTexturesGCManager::SetRequeredTextues(kTexturesOwner, std::exchange(_requiredTextureNames, {}), true);
}

}  // namespace zumi
