// Which games are installed, and how one is launched or shown in its store.

#include <algorithm>

#include "catalogue/data/library_data_manager.h"
#include "platform/core/log.h"
#include "platform/device/android.h"
#include "platform/device/application.h"
#include "platform/device/preferences.h"
#include "shell/settings/settings_manager.h"
#include "shell/utils/store_links.h"
#include "shell/windows/window_manager.h"
#include "storage/deep_link_manager.h"
#include "storage/ios/ios_zumi_api.h"

namespace zumi {
namespace {

using OnOpened = LibraryDataManager::OnOpened;

void Report(const OnOpened& onFinish, bool didOpen) {
  if (onFinish) onFinish(didOpen);
}

/// Logs an identifier that the catalogue lacks.
bool Has(const LibraryGame& game, const std::string& identifier, std::string_view name) {
  if (identifier.empty()) Log::Error("{} is null or empty for gameId[{}]", name, game.id);
  return !identifier.empty();
}

bool HasUrlScheme(const LibraryGame& game) { return Has(game, game.platforms.ios.urlScheme, "urlScheme"); }

// The scheme is checked first and an empty one ends the check, so a game that lacks both logs only
// "urlScheme".
bool HasIosLinks(const LibraryGame& game) {
  return HasUrlScheme(game) && Has(game, game.platforms.ios.itunesLink, "itunesLink");
}

std::string DeepLinkInto(const LibraryGame& game, const AppContentData& content) {
  return DeepLinkManager::AddDataToUrl(game.platforms.ios.urlScheme + "://", content);
}

/// Runs a call that the device may refuse, and tells whether it went through.
bool TryToOpen(const LibraryGame& game, const std::function<void()>& open) {
  // Only DeviceError is turned into false; any other exception passes through to the caller.
  try {
    open();
    return true;
  } catch (const DeviceError& error) {
    Log::Error("Failed to open gameId[{}] Exception[{}]", game.id, error.what());
    return false;
  }
}

// True means that the request was handed to IOSZumiAPI, not that the game came to the front. Both
// identifiers are required even for a deep link, which is built from the scheme alone.
bool LaunchOnIos(const LibraryGame& game, const AppContentData* content) {
  if (!HasIosLinks(game)) return false;
  if (content) {
    IOSZumiAPI::OpenUrl(DeepLinkInto(game, *content));
  } else {
    IOSZumiAPI::OpenGameWithInfo(game.platforms.ios.urlScheme, game.platforms.ios.itunesLink);
  }
  return true;
}

// On iOS the product sheet is tried first, and the link is used only when no sheet was asked for.
// Nothing is returned: a refusal shows as a DeviceError, which TryToOpen turns into false.
void OpenStorePage(const LibraryGame& game) {
  if (!Application::IsIOS()) {
    const AndroidStoreUrl link = Utils::GetAndroidStoreUrl(game.id, game.GetBundleId(), game.GetStoreInfo().storeId);
    Utils::OpenSpecialUrlAndroid(link.url, link.package, link.urlFallback);
  } else if (!game.TryOpenProductSheet()) {
    IOSZumiAPI::OpenGameWithInfo(game.platforms.ios.urlScheme, game.platforms.ios.itunesLink);
  }
}

}  // namespace

bool LibraryDataManager::IsGameInstalled(int gameId) {
  if (LibraryGame::IsGameBundle(gameId)) return false;
  if (const auto known = _cachedIsGameInstalled.find(gameId); known != _cachedIsGameInstalled.end()) {
    return known->second;
  }
  const std::optional<bool> answer = AskDeviceIfInstalled(gameId);
  // Only a definite answer is cached. Without one, for example because the catalogue lacks the
  // game, the caller gets false but the next call asks again, so a later catalogue can still
  // settle it.
  if (answer) _cachedIsGameInstalled[gameId] = *answer;
  return answer.value_or(false);
}

std::optional<bool> LibraryDataManager::AskDeviceIfInstalled(int gameId) const {
  // The running game counts as installed before the catalogue or the device is asked, so this
  // holds even when its record is absent.
  if (gameId == SettingsManager::instance->MainSettings().gameId) return true;
  if (Application::IsEditor()) return Preferences::GetInt(fmt::format("ZumiCore_Editor_InstalledGame_{}", gameId)) == 1;

  const LibraryGamePtr game = GetGame(gameId);
  if (!game) return std::nullopt;
  if (Application::IsIOS()) {
    if (!HasUrlScheme(*game)) return std::nullopt;
    return IOSZumiAPI::IsGameInstalled(game->platforms.ios.urlScheme);
  }
  if (!Has(*game, game->GetBundleId(), "packagename")) return std::nullopt;
  return Android::Current().GetPackageInfo(game->GetBundleId()).has_value();
}

bool LibraryDataManager::IsGameBundleInstalled(int gameBundleId) {
  if (!LibraryGame::IsGameBundle(gameBundleId)) return false;
  if (!_cachedIsGameBundleInstalled.contains(gameBundleId)) {
    const LibraryGamePtr bundle = GetGame(gameBundleId);
    // The emptiness test is needed because all_of is true for an empty list, which would make a
    // bundle without members count as installed. With members {3, 5}, both must be installed.
    _cachedIsGameBundleInstalled[gameBundleId] =
        bundle && !bundle->games.empty() && std::ranges::all_of(bundle->games, LibraryUtils::IsGameInstalled);
  }
  return _cachedIsGameBundleInstalled[gameBundleId];
}

// The list is built on the first call that finds a catalogue, in the catalogue's order; the empty
// result given without one is not cached. Callers get a copy, so changing it leaves the cache
// alone.
std::vector<int> LibraryDataManager::GetInstalledGames() {
  if (!_currentData) return {};
  if (!_cachedInstalledGames) {
    _cachedInstalledGames.emplace();
    for (const LibraryGame& game : _currentData->games) {
      if (IsGameInstalled(game.id)) _cachedInstalledGames->push_back(game.id);
    }
  }
  return *_cachedInstalledGames;
}

int LibraryDataManager::GetInstalledGamesCount() {
  if (!_currentData) return 0;
  // The projection hands each record's id to IsGameInstalled, so the count rests on the per-game
  // cache and does not build the list above.
  return static_cast<int>(std::ranges::count_if(_currentData->games, LibraryUtils::IsGameInstalled, &LibraryGame::id));
}

LibraryGamePtr LibraryDataManager::GetCurrentGame() const {
  return GetGame(SettingsManager::instance->MainSettings().gameId);
}

void LibraryDataManager::OpenGame(int gameId, bool ifOpenStoreShowParentalGate,
                                  const AppContentData* addedConentDataToUrl, OnOpened onFinish) {
  const LibraryGamePtr game = GetGame(gameId);
  if (!game) {
    Log::Error("OpenGame: game is null for gameId[{}]", gameId);
    Report(onFinish, false);
  } else if (IsGameInstalled(gameId)) {
    LaunchGame(game, addedConentDataToUrl, std::move(onFinish));
  } else {
    // A bundle in the catalogue ends up here, since IsGameInstalled is false for bundles: id
    // 1000001 goes to the store even when its members are all installed.
    OpenGameInStore(game, ifOpenStoreShowParentalGate, std::move(onFinish));
  }
}

void LibraryDataManager::LaunchGame(const LibraryGamePtr& game, const AppContentData* addedConentDataToUrl,
                                    OnOpened onFinish) {
  if (!game) {
    Log::Error("game is null!");
    return Report(onFinish, false);
  }
  if (Application::IsEditor()) {
    Log::Info("LibraryDataManager.LaunchGame called in editor. gameId[{}]", game->id);
    return Report(onFinish, true);
  }
  if (Application::IsIOS()) return Report(onFinish, LaunchOnIos(*game, addedConentDataToUrl));

  const std::string& package = game->GetBundleId();
  if (!Has(*game, package, "appPackageName")) return Report(onFinish, false);
  if (!addedConentDataToUrl) {
    return Report(onFinish, TryToOpen(*game, [&] { Android::Current().StartLaunchIntent(package); }));
  }
  if (!HasUrlScheme(*game)) return Report(onFinish, false);

  bool wasRefused = false;
  // The lambda writes to a local by reference and the flag is read right after, so the callback
  // has to run before this call returns. A refusal leads to the store behind the parental gate.
  Utils::OpenSpecialUrlAndroid(DeepLinkInto(*game, *addedConentDataToUrl), package, "", [&] { wasRefused = true; });
  wasRefused ? OpenGameInStore(game, true, std::move(onFinish)) : Report(onFinish, true);
}

void LibraryDataManager::OpenGameInStore(const LibraryGamePtr& game, bool showParentalGate, OnOpened onFinish) {
  if (!game) {
    Log::Error("game is null!");
    return Report(onFinish, false);
  }
  // On iOS a game without its identifiers is turned down before the gate is shown, not after
  // somebody has passed it.
  if (Application::IsIOS() && !HasIosLinks(*game)) return Report(onFinish, false);

  // The game and the callback are captured by value, so the action can still run after this method
  // has returned.
  const auto open = [game, onFinish] { Report(onFinish, TryToOpen(*game, [&] { OpenStorePage(*game); })); };
  if (!showParentalGate) return open();
  WindowManager::instance->OpenPerentalControlWithAction(
      this, open, [onFinish] { Report(onFinish, false); }, false);
}

}  // namespace zumi
