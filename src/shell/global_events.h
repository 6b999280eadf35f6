#pragma once

#include <string>

#include "platform/core/event.h"

/// A framework screen that opens on top of the game announces itself here, with its scene's name.
namespace zumi::GlobalEvents {

inline Event<const std::string&> OnCoreSceneOpen;
inline Event<const std::string&> OnCoreSceneClose;

}  // namespace zumi::GlobalEvents
