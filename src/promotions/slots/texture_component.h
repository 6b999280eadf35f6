#pragma once

#include <functional>
#include <string>

#include "catalogue/slots/picture_slot.h"

namespace zumi {

/// A remote picture anywhere outside the catalogue screen. It fades in when it arrives.
class TextureComponent : public PictureSlot {
 public:
  /// Someone has to have queued the address for download in this run.
  void LoadTexture(const std::string& textureUrl);
  /// Gives the texture name. `onFinish` hears whether the picture is in the image.
  std::string AssignTextureToImage(Ref<Image> image, const std::string& url, std::function<void(bool)> onFinish);

 private:
  void OnDestroy() override { HoldTexture({}); }
  /// Keeps the catalogue screen from freeing this picture, and lets go of the last.
  void HoldTexture(const std::string& textureName);

  std::string _textureName;

  DESCRIBE(TextureComponent, PictureSlot)
};

}  // namespace zumi
