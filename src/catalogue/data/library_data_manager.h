#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalogue/data/library_data.h"
#include "platform/scene/component.h"

namespace zumi {

struct AppContentData;
class LibraryResponse;

/// Keeps the catalogue current and its pictures downloaded, knows which of its games are installed, and opens them.
class LibraryDataManager : public Component {
 public:
  struct Keys {
    static constexpr const char* DATA = "ZumiCore_Library_Data";
    static constexpr const char* LAST_LANGUAGE_REQUEST = "ZumiCore_Library_LastLanguageCodeRequest";
    static constexpr const char* LAST_COUNTRY_REQUEST = "ZumiCore_Library_LastCountryCodeRequest";
    static constexpr const char* IS_GAME_IN_REVIEW = "ZumiCore_Library_IsGameInReview";
    static constexpr const char* SHOULD_SEND_ANALYTICS_EVENTS = "ZumiCore_Library_ShouldSendAnalyticsEvents";
    static constexpr const char* LAST_BUILD_NUMBER = "ZumiCore_Library_LastBuildNumber";
    static constexpr const char* USER_HAS_NOT_SEEN_NEW_CONTENT = "ZumiCore_Library_UserHasNotSeenNewContent";
  };

  /// Hears whether a game or its store page was asked to open. Behind the gate that can be much later, so it holds
  /// `Ref`s and values only.
  using OnOpened = std::function<void(bool)>;

  static constexpr double ALLOW_DOWNLOAD_EVENRYTHING_AGAIN_AFTER_DURATION = 1800;

  static inline Ref<LibraryDataManager> Instance;

  /// Null until a document has been read. A refresh replaces it whole.
  const std::shared_ptr<LibraryData>& CurrentData() const { return _currentData; }
  /// The first refresh has ended, well or not, and there is a document. Its pictures may still be on their way.
  bool IsReady() const { return _isReady; }
  bool IsGameInReview() const { return _isGameInReview; }
  bool ShouldSendAnalyticsEvents() const { return _shouldSendAnalyticsEvents; }
  bool IsDownloadEverythingInProgress() const { return _refresh.IsRunning(); }

  bool ShouldUserSeeNewContent() const;
  void MarkNewContentAsSeen();

  void OnGameResume();
  void OnAndroidChangedSavingFilesAppsPackage();

  /// The answers last until the next resume. A bundle is never an installed game.
  bool IsGameInstalled(int gameId);
  bool IsGameBundleInstalled(int gameBundleId);
  std::vector<int> GetInstalledGames();
  int GetInstalledGamesCount();

  /// Both give null without a document, or without such an entry.
  LibraryGamePtr GetGame(int gameId) const { return _currentData ? _currentData->GetGame(gameId) : nullptr; }
  LibraryGamePtr GetCurrentGame() const;

  /// Launches the game if it is installed, and opens its store page if not.
  void OpenGame(int gameId, bool ifOpenStoreShowParentalGate, const AppContentData* addedConentDataToUrl = nullptr,
                OnOpened onFinish = {});
  void LaunchGame(const LibraryGamePtr& game, const AppContentData* addedConentDataToUrl, OnOpened onFinish = {});
  void OpenGameInStore(const LibraryGamePtr& game, bool showParentalGate, OnOpened onFinish = {});

 private:
  void OnCreate() override;
  void OnStart() override;

  void LoadCachedOrDefaultData();
  void PrintGameModeInfo(bool isLocal) const;
  void Refresh();
  Routine DownloadEverythingIfNeeded();
  Routine DownloadJson();
  void TakeReply(const LibraryResponse& response, const std::string& languageCode, const std::string& countryCode);
  bool TryAcceptDocument(const LibraryResponse& response);
  void DownloadGamesTexturesIfNeeded(LibraryData& data);
  void DownloadTextureIfNeeded(const std::string& url);
  void UpdateRemoteTexturesGC();

  /// Nothing when the catalogue does not say how to look for the game.
  std::optional<bool> AskDeviceIfInstalled(int gameId) const;

  std::shared_ptr<LibraryData> _currentData;
  bool _isReady = false;
  bool _isGameInReview = true;
  bool _shouldSendAnalyticsEvents = false;

  RoutineHandle _refresh;
  double _lastDownloadEverythingCallTime = 0;
  int _textureDownloadsInProgressCount = 0;
  int _textureDownloadsFailureCount = 0;
  std::set<std::string> _requiredTextureNames;

  std::unordered_map<int, bool> _cachedIsGameInstalled;
  std::unordered_map<int, bool> _cachedIsGameBundleInstalled;
  std::optional<std::vector<int>> _cachedInstalledGames;

  DESCRIBE(LibraryDataManager, Component)
};

}  // namespace zumi
