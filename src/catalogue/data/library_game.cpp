/*
 * Answers questions about one catalogue entry for the store that the running build belongs to, and
 * opens that store's page for it. The platform and the configured Android store select one record,
 * and bundle ids, store ids and urls are read through it. Opening prefers the native product
 * sheet, which needs a numeric store id and a catalogue that permits it; a bundle falls back to
 * its plain store url.
 */
#include "catalogue/data/library_game.h"

#include "catalogue/data/library_data_manager.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/device/application.h"
#include "shell/settings/settings_manager.h"
#include "storage/ios/ios_zumi_api.h"

namespace zumi {

const LibraryGame::Platforms::StoreInfo& LibraryGame::GetStoreInfo() const {
  if (Application::IsIOS()) return platforms.ios;
  const GameSettings::AndroidStoreType store = SettingsManager::instance->MainSettings().androidStore;
  switch (store) {
    case GameSettings::AndroidStoreType::GooglePlay:
      return platforms.googlePlay;
    case GameSettings::AndroidStoreType::AmazonAppStore:
      return platforms.amazon;
    case GameSettings::AndroidStoreType::HUAWEIAppGallery:
      return platforms.appGallery;
  }
  Log::Error("No case found for storeType[{}]", static_cast<int>(store));
  // The method returns a reference, so the empty record must be static to outlive the call.
  static const Platforms::StoreInfo none;
  return none;
}

int LibraryGame::GetStoreID() const {
  const std::string& text = GetStoreInfo().storeId;
  if (const std::optional<int> number = Text::ToInt(text)) return *number;
  if (text.empty()) {
    Log::Error("storeIdString is null or empty!");
  } else {
    Log::Error("Failed to parst to int! storeIdString[{}]", text);
  }
  return -1;
}

std::string LibraryGame::GetScrollItemTextureUrl(AppearanceType appearanceType) const {
  const std::string_view typeName = EnumName(appearanceType);
  if (typeName.empty()) {
    Log::Error("No case found for appearanceType[{}] gameId[{}]", static_cast<int>(appearanceType), id);
    return "";
  }
  // The numbered types share regularUrl with the regular ones. An empty url is logged but still
  // returned, so callers must cope with "".
  const bool isRound = appearanceType == AppearanceType::Round || appearanceType == AppearanceType::RoundBig;
  const std::string& url = isRound ? roundUrl : regularUrl;
  if (url.empty()) Log::Error("textureUrl is null or empty for appearanceType[{}] gameId[{}]", typeName, id);
  return url;
}

bool LibraryGame::TryOpenProductSheet() const {
  const auto& data = LibraryDataManager::Instance->CurrentData();
  // The id is read only when the catalogue allows the sheet, so GetStoreID does not log an error
  // about an id that nobody needs.
  const int storeId = data && data->ShouldUseNativeAppstore() ? GetStoreID() : -1;
  if (storeId != -1) NativeAppstore::OpenAppInStore(storeId);
  return storeId != -1;
}

bool LibraryGame::OpenBundleAppStore() const {
  if (!IsGameBundle()) return false;
  if (TryOpenProductSheet()) return true;
  if (GetStoreUrl().empty()) {
    Log::Error("storeUrl is null or empty!");
    return false;
  }
  Application::OpenUrl(GetStoreUrl());
  return true;
}

}  // namespace zumi
