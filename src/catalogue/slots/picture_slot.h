#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/component.h"

namespace zumi {

class CanvasGroup;
class Image;
class TextureLoading;

/// Where a remote picture will show: hidden at first, a placeholder while the picture is slow to come, then a fade in.
class PictureSlot : public Component {
 public:
  void FadeIn();
  /// A picture that is still on its way then stays hidden too.
  void FadeOut(std::function<void()> onFinish);
  float GetAlpha() const;
  void SetAlpha(float alpha);

  void ShowTextureLoading();
  void HideTextureLoading();

 protected:
  PictureSlot() = default;

  void OnCreate() override { SetAlpha(0); }
  void OnDisable() override { HideTextureLoading(); }

  /// Starts the wait for a picture, and gives the callback that ends it. `className` is for the log.
  std::function<void(bool isShown)> Expect(std::string_view className, const std::string& textureUrl);

  Ref<Image> _image;
  Ref<CanvasGroup> _canvasGroup;  ///< When there is one, it fades in place of the image.
  bool _isFadedOut = false;

 private:
  Routine ShowTextureLoadingSoon();

  Ref<TextureLoading> _textureLoading;

  RoutineHandle _placeholderDelay;

  DESCRIBE(PictureSlot, Component, _image, _textureLoading)
};

}  // namespace zumi
