#include "catalogue/data/library_data.h"

#include "platform/core/log.h"

namespace zumi {

LibraryGamePtr LibraryData::GetGame(int gameId) const {
  if (_hashedGames.empty()) {
    for (const LibraryGame& game : games) _hashedGames.try_emplace(game.id, std::make_shared<LibraryGame>(game));
  }
  if (const auto found = _hashedGames.find(gameId); found != _hashedGames.end()) return found->second;
  Log::Error("No game found for gameId[{}]", gameId);
  return nullptr;
}

LibraryGamePtr LibraryData::GetFeaturedGame() {
  RefreshSectionsIfNeeded();
  if (!_featuredGameId) {
    Log::Error("Featured game was not assigned!");
    _featuredGameId = 0;
  }
  return GetGame(*_featuredGameId);
}

std::string LibraryData::GetLocalizationText(const std::string& key, std::optional<std::string> fallBackText) const {
  if (key.empty()) {
    Log::Error("key is null or empty!");
    return "";
  }
  if (_hashedLocalizationTexts.empty()) {
    for (const LocalizationText& text : localizationTexts) _hashedLocalizationTexts.try_emplace(text.key, text.value);
  }
  if (const auto found = _hashedLocalizationTexts.find(key); found != _hashedLocalizationTexts.end()) {
    return found->second;
  }
  if (!fallBackText) Log::Error("No text found for key[{}]", key);
  return fallBackText.value_or(key);
}

std::string LibraryData::GetButtonText(const LibraryGame& game, const std::string& storeTextKey) const {
  if (LibraryUtils::IsGameInstalled(game.id)) return GetLocalizationText(regularStructure.gameWindow.buttonPlayTextKey);
  return GetLocalizationText(game.IsComingSoon() ? "library_coming_soon_cta" : storeTextKey);
}

LibraryStructureBase* LibraryData::GetStructure(LibraryType libraryType) {
  if (libraryType == LibraryType::Regular) return &regularStructure;
  Log::Error("No case found for libraryType[{}]", static_cast<int>(libraryType));
  return nullptr;
}

}  // namespace zumi
