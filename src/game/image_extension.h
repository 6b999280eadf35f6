/*
 * Helpers that match an image's node to its sprite.
 */
#pragma once

#include "platform/ui/image.h"

namespace zumi::ImageExtension {

// The image must already have a sprite.
inline void SetNativePivot(Image& image) { image.GetNode().SetPivot(image.GetSprite()->Pivot()); }

inline void SetSpriteAtNativeSize(Image& image, SpritePtr sprite) {
  image.SetSprite(std::move(sprite));
  image.SetNativeSize();
}

}  // namespace zumi::ImageExtension
