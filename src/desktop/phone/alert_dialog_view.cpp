/*
 * Shows one alert dialog at a time, held in _shown across scenes. Show creates the view or refills
 * the one that is up; Answer takes it down and reports the choice, also for CancelIfShown.
 */
#include "desktop/phone/alert_dialog_view.h"

#include "platform/scene/template.h"
#include "platform/ui/label.h"

namespace zumi {

REGISTER_COMPONENT(AlertDialogView)

void AlertDialogView::Show(const Android::AlertDialog& dialog, std::function<void(bool)> onAnswer) {
  if (!_shown) {
    _shown = Instantiate<AlertDialogView>(Template::Load("Phone/AlertDialog"));
    _shown->GetNode().KeepAcrossScenes();
  }
  // The callback of a dialog that is replaced is dropped without being called.
  _shown->_onAnswer = std::move(onAnswer);
  for (const auto& [label, text] : {std::pair(_shown->_title, dialog.title),
                                    {_shown->_message, dialog.message},
                                    {_shown->_positive, dialog.positiveButton},
                                    {_shown->_negative, dialog.negativeButton}}) {
    label->SetReordersRightToLeft(true);
    label->SetText(text);
  }
}

bool AlertDialogView::CancelIfShown() {
  if (!_shown) return false;
  _shown->Answer(false);
  return true;
}

void AlertDialogView::Answer(bool isPositive) {
  if (_shown != this) return;
  // Cleared before the callback, so that a dialog opened from there gets a view of its own, and a
  // second tap is ignored.
  _shown = nullptr;
  GetNode().Destroy();
  _onAnswer(isPositive);
}

}  // namespace zumi
