#pragma once

#include <functional>
#include <string>

#include "platform/scene/component.h"

namespace zumi {

class Image;
class TextureLoading;

/// A remote picture anywhere outside the catalogue screen. It fades in when it arrives.
class TextureComponent : public Component {
 public:
  /// Someone has to have queued the address for download in this run.
  void LoadTexture(const std::string& textureUrl);
  /// Gives the texture name. `onFinish` hears whether the picture is in the image.
  std::string AssignTextureToImage(Ref<Image> image, const std::string& url, std::function<void(bool)> onFinish);

  void FadeIn();
  /// A picture that is still on its way then stays hidden too.
  void FadeOut(std::function<void()> onFinish);
  float GetAlpha() const;
  void SetAlpha(float alpha);

  void ShowTextureLoading();
  void HideTextureLoading();

 private:
  void OnCreate() override { SetAlpha(0); }
  void OnDisable() override { HideTextureLoading(); }
  void OnDestroy() override { HoldTexture({}); }
  void OnLoaded(const std::string& textureUrl, bool isShown);
  /// Keeps the catalogue screen from freeing this picture, and lets go of the last.
  void HoldTexture(const std::string& textureName);

  Ref<Image> _image;
  Ref<TextureLoading> _textureLoading;

  std::string _textureName;
  bool _isFadedOut = false;
  RoutineHandle _placeholderDelay;

  DESCRIBE(TextureComponent, Component, _image, _textureLoading)
};

}  // namespace zumi
