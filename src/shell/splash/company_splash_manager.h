#pragma once

#include <functional>
#include <string_view>

#include "platform/media/sprite.h"
#include "platform/scene/component.h"

namespace zumi {

class Image;

/// Six seconds of the cat and the company's logo, then the home screen.
class CompanySplashManager : public Component {
 public:
  /// When a game sets it, it alone decides what follows the splash.
  static inline std::function<void()> OverrideNextSceneAction;

  /// A tap. It skips the rest, except at the very first launch.
  void MoveToTheNextScreen();

 private:
  void OnCreate() override;
  Routine Play();
  Routine PeekPastTheEdge();
  Routine Leap();
  Routine PeekOverTheLogo();
  /// Counts from when the last wait was due, so that late frames do not pull the pictures away from the music.
  Wait Hold(double seconds);
  void ShowFrame(std::string_view prefix, int number);
  void LoadNextScene();

  Ref<Image> _catImage;
  Ref<Image> _catPawsImage;
  Ref<Node> _pawsTarget;
  AtlasPtr _cateAtlas;
  Ref<Node> _logoLetter1;
  Ref<Node> _logoLetter2;
  Ref<Node> _logoLetter3;
  Ref<Node> _logoLetter4;

  double _createdAt = 0;
  double _nextCueAt = 0;
  bool _didCallLoadNextScene = false;

  DESCRIBE(CompanySplashManager, Component, _catImage, _catPawsImage, _pawsTarget, _cateAtlas, _logoLetter1,
           _logoLetter2, _logoLetter3, _logoLetter4, MoveToTheNextScreen)
};

}  // namespace zumi
