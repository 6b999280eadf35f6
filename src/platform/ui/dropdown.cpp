/*
 * Opens a popup on a canvas layer of its own, with a screen-wide blocker that closes it and a copy
 * of the list pattern filled with one row per option. Choosing a row closes the popup and goes
 * through SetValue, which updates the caption and then raises the event. A temporary cover takes
 * the taps just after opening and is removed in OnUpdate.
 */
#include "platform/ui/dropdown.h"

#include "platform/core/clock.h"
#include "platform/device/screen.h"
#include "platform/scene/template.h"
#include "platform/ui/canvas.h"

namespace zumi {
namespace {

constexpr float kListPadding = 14;

}  // namespace

REGISTER_COMPONENT(Dropdown)

void Dropdown::SetValue(int index) {
  // With no options the upper bound is -1 as well, so any index becomes -1.
  index = std::clamp(index, -1, static_cast<int>(_options.size()) - 1);
  const bool hasChanged = std::exchange(_value, index) != index;
  ShowCaption();
  if (hasChanged) OnValueChanged.Raise(index);
}

void Dropdown::SetOptions(std::vector<std::string> options) {
  Close();
  _options = std::move(options);
  // Fits the old index to the new options: 4 becomes 2 when three remain, and the event is raised.
  // An index that still fits only refreshes the caption.
  SetValue(_value);
}

void Dropdown::Open() {
  if (IsOpen() || _options.empty()) return;
  _popup = Node::Create("Popup", GetNode());
  _popup->Stretch();
  const Ref<Canvas> layer = _popup->AddComponent<Canvas>();
  // Sharing the order of the front layer is enough, since the later of two equal canvases is in
  // front. At least one enabled layer must exist.
  layer->OverrideSorting(Canvas::Layers().back()->SortingOrder());

  const Ref<Node> blocker = Node::Create("Blocker", _popup);
  // The screen is converted to the popup's own space, so the blocker covers it whatever the
  // position and scale of the dropdown.
  const Rect screen = _popup->LocalToWorld().Inverse().Bounds(Screen::Bounds());
  blocker->SetSize(screen.Size());
  blocker->SetLocalPosition(screen.Center());
  blocker->AddComponent<NonDrawingGraphic>();
  const Ref<Button> outside = blocker->AddComponent<Button>();
  outside->SetTransition(Transition::None);
  outside->OnClick.Subscribe(this, &Dropdown::Close);

  const Ref<Node> list = Instantiate(_list, _popup);
  // The pattern row is hidden before the list is shown; AddRows activates the copies it makes.
  list->Child(0)->SetActive(false);
  list->SetActive(true);
  AddRows(*list);
  KeepOnScreen(*list);
  // The list opens under the finger, so the second tap of a double tap would pick an option or close it again.
  _cover = Pointer::Cover(*_popup);
  _openedAt = Time::SinceStart();
}

void Dropdown::Close() {
  // `_popup` is cleared before the node is destroyed, so IsOpen is already false by then.
  if (IsOpen()) std::exchange(_popup, nullptr)->Destroy();
}

void Dropdown::OnPointerClick(const PointerEvent&) {
  if (TakesClick()) Open();
}

void Dropdown::OnUpdate() {
  if (_cover && Time::SinceStart() - _openedAt >= Pointer::kDoubleTapSeconds) std::exchange(_cover, nullptr)->Destroy();
}

void Dropdown::OnEnable() {
  Selectable::OnEnable();
  ShowCaption();
}

void Dropdown::OnDisable() {
  Close();
  Selectable::OnDisable();
}

void Dropdown::ShowCaption() {
  if (_value >= 0 && _value < std::ssize(_options)) ShowOption(*_caption, _options[_value]);
}

void Dropdown::AddRows(Node& list) {
  const Ref<Node> pattern = list.Child(0);
  const float height = pattern->Size().y;
  list.SetSize({list.Size().x, height * _options.size() + 2 * kListPadding});
  for (int index = 0; index < std::ssize(_options); ++index) {
    const Ref<Node> row = Instantiate(pattern, list);
    row->SetName("Option" + std::to_string(index));
    row->SetActive(true);
    // Rows stack downwards from the top edge. With the top at 100, padding 14 and height 40, row 0
    // has its bottom at 46, and a pivot of 0.5 puts its position at 66.
    const float bottom = list.LocalRect().Max().y - kListPadding - height * (index + 1);
    row->SetLocalPosition({row->LocalPosition().x, bottom + height * row->Pivot().y});
    ShowOption(*row->GetComponentInChildren<Label>(true), _options[index]);
    if (const Ref<Node> mark = row->Find("Mark")) mark->SetActive(index == _value);
    row->GetComponent<Button>()->OnClick.Subscribe(this, [this, index] {
      // Closing comes first, so whoever hears OnValueChanged finds the dropdown closed.
      Close();
      SetValue(index);
    });
  }
}

void Dropdown::KeepOnScreen(Node& list) const {
  // Positive when the list reaches below the screen: 30 units too low moves it up by 30.
  const float overhang = Screen::Bounds().y - list.WorldBounds().y;
  if (overhang > 0) list.SetWorldPosition(list.WorldPosition() + Vec2(0, overhang));
}

}  // namespace zumi
