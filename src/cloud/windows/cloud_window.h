#pragma once

#include <functional>

#include "cloud/account/account_responses.h"
#include "shell/windows/window.h"

namespace zumi {

class InputField;

/// A window of the parents' area. It fits its frame to the screen, and can wait for the cloud service.
class CloudWindow : public PlainWindow {
 protected:
  void OnCreate() override;
  void OnDestroy() override;

  /// Runs `action` through the client's gate, unless this window is already waiting for a reply.
  void WhenCloudIsFree(std::function<void()> action);

  /// Shows the click blocker, and gives the callback for a request. The blocker goes with the reply or with the window,
  /// whichever is first; `onReply` runs only in a window that is still open.
  template <class OnReply>
  auto Awaiting(OnReply onReply) {
    SetWaiting(true);
    return [self = Ref(this), onReply](const auto& reply) {
      if (!self) return;
      self->SetWaiting(false);
      onReply(reply);
    };
  }

  /// These show an error message when they fail.
  void SendSignUp(const InputField& email, const InputField& password, std::function<void()> onSuccess);
  void SendSignIn(const InputField& email, const InputField& password, std::function<void()> onSuccess);

  static void ShowError(const std::string& text);
  void CloseWithSuccess(const std::string& text);

 private:
  void FitToScreen();
  void SetWaiting(bool isWaiting);

  Ref<Node> _window;
  bool _isWaiting = false;

  DESCRIBE(CloudWindow, PlainWindow, _window)
};

}  // namespace zumi
