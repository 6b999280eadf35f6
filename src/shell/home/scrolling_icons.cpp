/*
 * Fills a row with columns of two random icons each and drifts it left for ever. OnStart scales
 * the two template columns, fills the row and lays it out; OnUpdate then moves the content and
 * sends the first column to the end when it has moved by a full column. The strip therefore needs
 * at least two columns in its content.
 */
#include "shell/home/scrolling_icons.h"

#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/scene/template.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll_view.h"

namespace zumi {
namespace {

constexpr int kColumns = 8;
constexpr float kUnitsPerSecond = 100;

// The pool must not be empty. Taking the icon out keeps one entry from being drawn twice.
SpritePtr TakeAny(std::vector<SpritePtr>& pool) {
  const auto drawn = pool.begin() + Random::Range(0, static_cast<int>(pool.size()));
  SpritePtr icon = *drawn;
  pool.erase(drawn);
  return icon;
}

}  // namespace

REGISTER_COMPONENT(ElementIcons)
REGISTER_COMPONENT(ScrollingIcons)

void ScrollingIcons::OnStart() {
  // Scaled before FillColumns, so that the copies made there inherit the size.
  for (const Ref<ElementIcons>& column : {_elementIconsUp, _elementIconsDown}) {
    const Ref<LayoutElement> element = column->GetComponent<LayoutElement>();
    element->SetPreferredSize(
        {element->PreferredSize(Axis::Horizontal) * Scale, element->PreferredSize(Axis::Vertical)});
    column->GetNode().SetLocalScale(column->GetNode().LocalScale() * Scale);
  }
  FillColumns();
  // The first update measures the distance between columns, so their positions must be settled by
  // now.
  Layout::Update();
}

void ScrollingIcons::FillColumns() {
  std::vector<SpritePtr> pool = _icons;
  // Five icons give two columns, and the fifth stays unused.
  for (int i = 0; i < kColumns && pool.size() >= 2; ++i) {
    Ref<ElementIcons> column = i % 2 == 0 ? _elementIconsUp : _elementIconsDown;
    if (i >= 2) column = Instantiate<ElementIcons>(Ref<Node>(column->GetNode()), _scrollingIcons->Content());
    column->UpIcon->SetSprite(TakeAny(pool));
    column->DownIcon->SetSprite(TakeAny(pool));
  }
}

void ScrollingIcons::OnUpdate() {
  Node& content = *_scrollingIcons->Content();
  content.SetAnchoredPosition(content.AnchoredPosition() - Vec2(kUnitsPerSecond * Time::Delta() / Scale, 0));
  RecycleFirstColumn();
}

void ScrollingIcons::RecycleFirstColumn() {
  Node& content = *_scrollingIcons->Content();
  const float pitch = content.Child(1)->AnchoredPosition().x - content.Child(0)->AnchoredPosition().x;
  // With a pitch of 150 and the content at -152, the first column goes last and the content jumps
  // to -2, so the remaining columns seem not to move.
  if (content.AnchoredPosition().x > -pitch) return;
  content.Child(0)->SetAsLastSibling();
  content.SetAnchoredPosition(content.AnchoredPosition() + Vec2(pitch, 0));
}

}  // namespace zumi
