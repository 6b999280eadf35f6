#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/label.h"
#include "platform/ui/selectable.h"

namespace zumi {

/// Shows one of several options, and a list of them all when it is clicked.
class Dropdown : public Selectable, public ClickHandler {
 public:
  Dropdown() { _transition = Transition::Tint; }

  /// Raised with the index when another option is chosen, after the caption has changed.
  Event<int> OnValueChanged;
  /// Puts an option into the caption or a row. Replace it to show options in other words than their own.
  std::function<void(Label&, const std::string&)> ShowOption = &Label::SetText;

  /// The index of the chosen option, or -1: then the caption is left as it is.
  int Value() const { return _value; }
  void SetValue(int index);
  const std::vector<std::string>& Options() const { return _options; }
  void SetOptions(std::vector<std::string> options);
  Ref<Label> Caption() const { return _caption; }

  bool IsOpen() const { return !!_popup; }
  void Open();
  void Close();

  void OnPointerClick(const PointerEvent& event) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnUpdate() override;
  void ShowCaption();
  void AddRows(Node& list);
  void KeepOnScreen(Node& list) const;

  Ref<Label> _caption;
  /// An inactive node that hangs below the control, with one child: a row with a button and a label. The open list
  /// is a copy with a row "Option<index>" for each option; a row's child "Mark" shows on the chosen one only.
  Ref<Node> _list;
  std::vector<std::string> _options;
  int _value = -1;

  Ref<Node> _popup;
  /// In front of the list for a moment after it opens.
  Ref<Node> _cover;
  double _openedAt = 0;

  DESCRIBE(Dropdown, Selectable, _caption, _list, _options, _value)
};

}  // namespace zumi
