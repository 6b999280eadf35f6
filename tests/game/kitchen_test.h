#pragma once

#include "driver/baker.h"
#include "game/baking/game_play_manager.h"
#include "platform/ui/image.h"
#include "shell/screen_loader.h"
#include "support/harness.h"

namespace zumi {

inline void WaitForTransition(Player& app) {
  app.WaitUntil([] { return !ScreenLoader::instance->IsLoadingScreen(); }, "the transition to end");
}

/// Goes from either menu straight into a session.
inline void EnterKitchen(Player& app, GameTheme theme = GameTheme::Flamingo) {
  app.WaitUntil([] { return Scenes::FindLoaded("Home") || Scenes::FindLoaded("SelectTheme"); }, "a menu");
  WaitForTransition(app);
  GameData::ThemeId = static_cast<int>(theme);
  ScreenLoader::instance->MoveToScene("GamePlay", ScreenTransitionDirection::Right, 0.5f, ScreenTransition::Slide);
  WaitForTransition(app);
  app.TakeSounds();
}

/// One launch that begins with a session.
inline void InKitchen(const std::function<void(Player&, Baker&)>& body, GameTheme theme = GameTheme::Flamingo) {
  TestPhone().Launch([&](Player& app) {
    EnterKitchen(app, theme);
    Baker baker(app);
    body(app, baker);
  });
}

/// From the start of a session, the short way, until the oven's door closes.
inline void SkipToOven(Baker& baker) {
  baker.Next();
  baker.AddFlavour(0);
  baker.Next();
  baker.PourIntoPan();
  baker.PutPanInOven();
}

inline GamePlayManager::State SessionState(Player& app) { return app.Get<GamePlayManager>().CurrentState(); }
inline Image& ImageOf(Player& app, std::string_view path) { return *app.Get(path).GetComponent<Image>(); }
inline std::string SpriteOf(Player& app, std::string_view path) { return ImageOf(app, path).GetSprite()->Path(); }

}  // namespace zumi
