#pragma once

#include "promotions/creatives/creative_model.h"

namespace zumi {

class CreativePopupBase;

namespace CreativeUtils {

/// The resource path of a type's "CreativeWidget" or "CreativePopup".
std::string TemplatePath(std::string_view view, CreativeType creativeType);
/// Gives nothing while a pop-up of the same type is open.
Ref<CreativePopupBase> OpenPopup(const CreativeModelPtr& creativeModel);
/// Ends the silence that a creative's own sound asked for. The catalogue screen, while it is open, keeps its own.
void UnmuteGame();

}  // namespace CreativeUtils
}  // namespace zumi
