#pragma once

#include "shell/windows/window.h"

namespace zumi {

class ParticleSystem;
class TextureComponent;
class WindowWithCat;

/// Offers a newer version of the app. A required one has no close button, and comes back after the store.
class GameUpdateWindow : public Window {
 public:
  static void Open(const std::string& coverUrl, bool isRequired, bool isReopening);

  void Init(std::string coverUrl, bool isRequired);
  void CloseWindow() override;
  void OnCTAClick();

 private:
  void OnCreate() override;
  void OnStart() override;
  void FixBurstParticleSystemsGravity();
  void GoToStore();

  Ref<WindowWithCat> _windowWithCat;
  Ref<TextureComponent> _textureComponent;
  Ref<Node> _closeButton;
  std::vector<Ref<ParticleSystem>> _burstParticleSystems;

  std::string _coverUrl;
  bool _isRequired = false;

  DESCRIBE(GameUpdateWindow, Window, _windowWithCat, _textureComponent, _closeButton, _burstParticleSystems, OnCTAClick)
};

}  // namespace zumi
