#pragma once

#include <functional>

#include "platform/device/android.h"
#include "platform/scene/component.h"

namespace zumi {

class Label;

/// The phone's alert dialog as the window shows it.
class AlertDialogView : public Component {
 public:
  /// Replaces the one on show. `onAnswer` hears whether the positive button closed it.
  static void Show(const Android::AlertDialog& dialog, std::function<void(bool)> onAnswer);
  /// For the back key, which the app does not hear when this answers true.
  static bool CancelIfShown();

  void Answer(bool isPositive);

 private:
  static inline Ref<AlertDialogView> _shown;

  Ref<Label> _title, _message, _positive, _negative;
  std::function<void(bool)> _onAnswer;

  DESCRIBE(AlertDialogView, Component, _title, _message, _positive, _negative, Answer)
};

}  // namespace zumi
