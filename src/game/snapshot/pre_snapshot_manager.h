#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace zumi {

class Image;

/// A second of celebration around the finished cupcake, which ends with its photo being taken.
class PreSnapshotManager : public Component {
 public:
  std::vector<std::string> EndSessionSoundNames;

 private:
  void OnCreate() override;
  void OnStart() override { Start(CelebrateAndCapture()); }

  void OnEndLoadingScreen(Ref<Node> movedObject);
  Routine CelebrateAndCapture();

  Ref<Image> _bg;
  Ref<Image> _endLightBack;
  Ref<Image> _endLightRays;
  Ref<Image> _endLightParticles;
  Ref<Node> _screen;

  DESCRIBE(PreSnapshotManager, Component, _bg, _endLightBack, _endLightRays, _endLightParticles, EndSessionSoundNames,
           _screen)
};

}  // namespace zumi
