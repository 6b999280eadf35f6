#pragma once

#include <functional>

#include "platform/scene/routine.h"

namespace zumi::Utils {

/// Asks a grown-up how they like the app or, while the game is in store review, goes straight to the store.
/// `onFinish` hears true only in that last case. It may be called much later, so it holds `Ref`s and values only.
void RateApp(bool withParentalGate, std::function<void(bool)> onFinish = {});

/// Asks the store for a review, and opens the game's page there when that fails. Start it on a component that outlives
/// scenes.
Routine RateAppDirect();

}  // namespace zumi::Utils
