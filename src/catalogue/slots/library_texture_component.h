#pragma once

#include <functional>
#include <string>

#include "platform/scene/component.h"

namespace zumi {

class CanvasGroup;
class Image;
class TextureLoading;

/// A remote picture on the catalogue screen. It is in memory only while it is in view, or has just been.
class LibraryTextureComponent : public Component {
 public:
  /// The first picture waits until the slot is in view; a later one loads at once.
  void SetTexture(const std::string& textureUrl);
  /// For a reused slot: forgets the last picture, even when there is no new one, and loads at once.
  void ReplaceTexture(const std::string& textureUrl);
  /// The list has been laid out, so that being in view has a meaning.
  void OnItemReady();

  void LoadTextureIfNeeded();
  void ReleaseTextureIfNeeded();

  void FadeIn();
  /// The slot then stays hidden, whatever arrives, until its picture is replaced.
  void FadeOut(std::function<void()> onFinish);
  float GetAlpha() const;
  void SetAlpha(float alpha);

 private:
  void OnCreate() override;
  void OnDisable() override { HideTextureLoading(); }
  void OnDestroy() override;

  void ReleaseTexture();
  void OnLoaded(bool isShown);
  void OnCullStateChanged(bool isCulled);
  Routine ReleaseUnlessSeenAgain();
  Routine ShowTextureLoadingSoon();
  void HideTextureLoading();

  Ref<Image> _image;
  Ref<TextureLoading> _textureLoading;

  Ref<CanvasGroup> _canvasGroup;
  std::string _textureUrl;
  std::string _textureName;
  bool _didLoadTexture = false;
  bool _isItemReady = false;
  bool _isFadedOut = false;
  RoutineHandle _placeholderDelay;
  RoutineHandle _invisibleCheck;

  DESCRIBE(LibraryTextureComponent, Component, _image, _textureLoading)
};

}  // namespace zumi
