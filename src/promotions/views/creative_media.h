#pragma once

#include <functional>

#include "promotions/creatives/creative_model.h"

namespace zumi {

class Image;
class Label;
class RawImage;
class VideoPlayer;

/// Puts a picture that the creative manager has queued into the image of its node.
class CreativeTextureComponent : public Component {
 public:
  Ref<Image> MyImage() const;
  /// `onFinish` hears once whether the picture is in the image, maybe within this call.
  void RequestTexture(const std::string& url, std::function<void(bool)> onFinish);

 private:
  void Show(const std::string& textureName, std::function<void(bool)> onFinish);

  DESCRIBE(CreativeTextureComponent, Component)
};

/// Shows a video whose player belongs to the creative manager. Its node is hidden until `Init`.
class CreativeVideoComponent : public Component {
 public:
  /// A manual video waits on its first picture for a tap.
  void Init(Ref<VideoPlayer> videoPlayer, bool isManualVideo);
  void OnPlayVideoButtonClick();

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void OnPrepared();

  Ref<Node> _playVideoButton;

  Ref<RawImage> _videoImage;
  Ref<VideoPlayer> _videoPlayer;
  bool _isManualVideo = false;

  DESCRIBE(CreativeVideoComponent, Component, _playVideoButton, OnPlayVideoButtonClick)
};

/// Plays a sound that the creative manager is fetching, once, and silences the game meanwhile.
class CreativeAudioComponent : public Component {
 public:
  void Init(std::string audioUrl) { Start(Play(std::move(audioUrl))); }

 private:
  void OnDisable() override;
  Routine Play(std::string audioUrl);

  DESCRIBE(CreativeAudioComponent, Component)
};

/// Counts down the time left of an offer, and then withdraws the creative. Its node is hidden until `Init`.
class CreativeTimerComponent : public Component {
 public:
  void Init(CreativeModelPtr model);

  CreativeModelPtr MyModel;

 private:
  void OnCreate() override;
  Routine CountDown();
  /// Gives the seconds that it has shown.
  std::int64_t ShowTimeLeft();

  Ref<Label> _timer;

  DESCRIBE(CreativeTimerComponent, Component)
};

}  // namespace zumi
