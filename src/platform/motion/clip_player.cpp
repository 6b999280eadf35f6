#include "platform/motion/clip_player.h"

namespace zumi {

REGISTER_COMPONENT(ClipPlayer)

void ClipPlayer::OnAssembled() {
  if (_clip) CheckFits(*_clip);
}

void ClipPlayer::OnEnable() {
  if (_playOnEnable) Play();
}

void ClipPlayer::Play() {
  if (!_clip) return;
  // A clip that is cut short, or that replays by itself, must not take its own pose for the rest pose.
  if (!IsPlaying() && !_playOnEnable) ForgetRestPose();
  Run(_clip, {.loop = _clip->loop});
}

}  // namespace zumi
