/*
 * Shows a remote picture when it arrives and covers a slow arrival with a placeholder. Expect
 * starts a short delay and returns a callback; if the callback runs first, the delay is stopped
 * and the placeholder never appears. A picture that arrives hides the placeholder and fades the
 * slot in, unless FadeOut has already marked the slot as faded out.
 */
#include "catalogue/slots/picture_slot.h"

#include "catalogue/remote_textures/remote_textures_manager.h"
#include "catalogue/slots/texture_loading.h"
#include "platform/core/log.h"
#include "platform/motion/tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace zumi {
namespace {

/// A picture that comes sooner does not flash the placeholder.
constexpr double kPlaceholderDelay = 0.1;
constexpr TweenOptions kFade{.time = 0.3f, .ease = Ease::Linear};

}  // namespace

REGISTER_COMPONENT(PictureSlot)

std::function<void(bool)> PictureSlot::Expect(std::string_view className, const std::string& textureUrl) {
  HideTextureLoading();
  _placeholderDelay = Start(ShowTextureLoadingSoon());
  // The class name and URL are copied because the callback can run long after the caller's strings
  // are gone, and self is tested because the slot may be gone by then too.
  return [self = Ref(this), className = std::string(className), textureUrl](bool isShown) {
    if (!self) return;
    self->_placeholderDelay.Stop();
    // A failure within the delay leaves the slot empty; after the delay, the placeholder that is
    // already up stays up.
    if (!isShown) {
      // A picture that was refused has said so, naming it.
      const Ref<RemoteTexturesManager>& pictures = RemoteTexturesManager::Instance;
      if (pictures->IsRefused(pictures->GetTextureNameForUrl(textureUrl))) return;
      return Log::Error("{} AssignTextureToImage Error info: textureUrl[{}]", className, textureUrl);
    }
    self->HideTextureLoading();
    if (!self->_isFadedOut) self->FadeIn();
  };
}

Routine PictureSlot::ShowTextureLoadingSoon() {
  co_await Seconds(kPlaceholderDelay);
  ShowTextureLoading();
}

void PictureSlot::ShowTextureLoading() {
  if (_textureLoading) _textureLoading->Show();
}

void PictureSlot::HideTextureLoading() {
  // The delay is stopped as well, or a pending one would bring the placeholder back after this
  // call.
  _placeholderDelay.Stop();
  if (_textureLoading) _textureLoading->Hide();
}

void PictureSlot::FadeIn() {
  GetNode().SetActive(true);
  const auto apply = [this](float alpha) { SetAlpha(alpha); };
  Tweens::Value(GetNode(), 0, 1, apply, kFade);
}

void PictureSlot::FadeOut(std::function<void()> onFinish) {
  _isFadedOut = true;
  HideTextureLoading();
  const auto apply = [this](float alpha) { SetAlpha(alpha); };
  // Starts from the current alpha, so a slot that is only half faded in does not jump to full
  // first.
  Tweens::Value(GetNode(), GetAlpha(), 0, apply, kFade).Then(this, std::move(onFinish));
}

float PictureSlot::GetAlpha() const { return _canvasGroup ? _canvasGroup->Alpha() : _image->GetColor().a; }

void PictureSlot::SetAlpha(float alpha) { _canvasGroup ? _canvasGroup->SetAlpha(alpha) : _image->SetAlpha(alpha); }

}  // namespace zumi
