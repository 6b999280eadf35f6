/*
 * Sizes and places nodes by running the listed controllers in rounds until one round changes
 * nothing. Each controller compares its node's shape version and size with those of its last run,
 * and arranges only when they differ. Groups place their members inside the padding, while fitters
 * resize their own node. Both groups and fitters can ask `Layout::PreferredSize`, which picks one
 * wish among a node's enabled sources.
 */
#include "platform/ui/layout.h"

namespace zumi {
namespace {

// A label's height follows from its width, its group's from that, and so on up; a few rounds settle any real screen.
constexpr int kMostRounds = 8;

// Disabled controllers stay listed and are passed over; entries that have become null leave at the
// start of an update.
std::vector<Ref<LayoutController>> controllers;

/// Sets a size unless only rounding tells it from the present one, which would keep the pass going.
void Resize(Node& node, Vec2 size) {
  if (glm::distance(node.Size(), size) > 0.01f) node.SetSize(size);
}

}  // namespace

REGISTER_COMPONENT(LayoutController)
REGISTER_COMPONENT(LayoutElement)
REGISTER_COMPONENT(LayoutGroup)
REGISTER_COMPONENT(LinearLayoutGroup)
REGISTER_COMPONENT(HorizontalLayoutGroup)
REGISTER_COMPONENT(VerticalLayoutGroup)
REGISTER_COMPONENT(GridLayoutGroup)
REGISTER_COMPONENT(ContentSizeFitter)
REGISTER_COMPONENT(AspectRatioFitter)

void Layout::Update() {
  std::erase(controllers, nullptr);
  for (int round = 0; round < kMostRounds; ++round) {
    bool hasArranged = false;
    // Goes by index and reads the size each time, so a controller that lists itself during the
    // round does not upset the loop. `|=` runs them all, even after one has arranged.
    for (std::size_t i = 0; i < controllers.size(); ++i) hasArranged |= controllers[i]->ArrangeIfChanged();
    if (!hasArranged) return;
  }
}

std::optional<float> Layout::PreferredSize(const Node& node, Axis axis) {
  std::optional<std::pair<int, float>> best;
  for (const auto& component : node.ComponentList()) {
    auto* source = component->IsEnabled() ? dynamic_cast<LayoutSource*>(component.get()) : nullptr;
    if (!source) continue;
    const std::pair wish{source->LayoutPriority(), source->PreferredSize(axis)};
    // Pairs compare priority first and size second: (1, 50) beats (0, 200), and among equals the
    // larger size wins. A negative size is no wish, whatever its priority.
    if (wish.second >= 0 && (!best || wish > *best)) best = wish;
  }
  return best ? std::optional(best->second) : std::nullopt;
}

void LayoutController::OnEnable() {
  // Enabling again must not list the controller twice.
  if (!std::exchange(_isListed, true)) controllers.emplace_back(this);
  GetNode().MarkShapeChanged();
}

bool LayoutController::ArrangeIfChanged() {
  const Node& node = GetNode();
  if (!IsActiveAndEnabled() || (_arrangedVersion == node.ShapeVersion() && _arrangedSize == node.Size())) return false;
  // Noted first, so that what this run changes is looked at again: a child's new width may change its height.
  _arrangedVersion = node.ShapeVersion();
  _arrangedSize = node.Size();
  Arrange();
  return true;
}

void LayoutElement::SetPreferredSize(Vec2 size) {
  _preferredWidth = size.x;
  _preferredHeight = size.y;
  GetNode().MarkShapeChanged();
}

std::vector<Node*> LayoutGroup::Members() const {
  std::vector<Node*> members;
  for (const auto& child : GetNode().ChildList()) {
    const Ref<LayoutElement> element = child->GetComponent<LayoutElement>();
    if (child->IsActiveSelf() && !(element && element->IsIgnored())) members.push_back(child.get());
  }
  return members;
}

float LayoutGroup::StartOf(int axis, float extent) const {
  const int place = static_cast<int>(_childAlignment);
  // Negative when the content is too large, which makes centred content stick out equally on both
  // sides. With 40 to spare, the offsets are 0, 20 and 40.
  const float spare = (GetNode().Size() - PaddingSize())[axis] - extent;
  return axis == 0 ? _padding.left + spare * (place % 3) / 2 : _padding.top + spare * (place / 3) / 2;
}

void LayoutGroup::Put(Node& child, Vec2 corner, Vec2 size) {
  child.SetAnchors({0, 1}, {0, 1});
  Resize(child, size);
  // `corner` is measured rightwards and down from the parent's top left, but y points up. Corner
  // (10, 20), size (100, 40) and a central pivot give (60, -40).
  child.SetAnchoredPosition({corner.x + size.x * child.Pivot().x, -corner.y - size.y * (1 - child.Pivot().y)});
}

float LinearLayoutGroup::WishOf(const Node& child, int axis) const {
  const float own = child.Size()[axis];
  if (!Controls(axis)) return own;
  const Ref<LayoutElement> element = child.GetComponent<LayoutElement>();
  const bool isFlexible = axis == _along && element && element->Flexibility() > 0;
  // A flexible child without a wish asks for nothing and lives on its share of the spare room; an
  // inflexible one keeps its present size.
  return Layout::PreferredSize(child, static_cast<Axis>(axis)).value_or(isFlexible ? 0 : own);
}

float LinearLayoutGroup::PreferredSize(Axis asked) {
  const int axis = static_cast<int>(asked);
  const std::vector<Node*> members = Members();
  // Takes back the one gap too many that the loop adds: three children of 50 with gaps of 10 make
  // -10 + 180 = 170.
  float extent = axis == _along && !members.empty() ? -_spacing : 0;
  for (const Node* child : members) {
    extent = axis == _along ? extent + WishOf(*child, axis) + _spacing : std::max(extent, WishOf(*child, axis));
  }
  return extent + PaddingSize()[axis];
}

void LinearLayoutGroup::Arrange() {
  std::vector<Node*> members = Members();
  if (members.empty()) return;
  if (IsReversed()) std::reverse(members.begin(), members.end());
  const int across = 1 - _along;
  const Vec2 room = GetNode().Size() - PaddingSize();

  std::vector<float> wishes, shares;
  float wished = 0, shared = 0;
  for (const Node* child : members) {
    const Ref<LayoutElement> element = child->GetComponent<LayoutElement>();
    wished += wishes.emplace_back(WishOf(*child, _along));
    shared += shares.emplace_back(std::max(element ? element->Flexibility() : 0, Expands(_along) ? 1.f : 0));
  }
  const float gaps = _spacing * (members.size() - 1);
  const float spare = room[_along] - gaps - wished;
  // Spare room is handed out only if someone has a share, and a shortage only if the group may
  // shrink its children. This also keeps the divisions below from dividing by zero.
  const bool fills = spare > 0 ? shared > 0 : Controls(_along) && wished > 0;

  float next = StartOf(_along, fills ? room[_along] : wished + gaps);
  for (std::size_t i = 0; i < members.size(); ++i) {
    // Growth follows the shares, shrinking the wishes. Wishes of 100 and 50 with shares 1 and 2 in
    // a room of 300 become 150 each; in a room of 120 they become 80 and 40.
    const float slot = wishes[i] + (!fills ? 0 : spare * (spare > 0 ? shares[i] / shared : wishes[i] / wished));
    Vec2 size, corner;
    // A slot turns negative when the gaps alone exceed the room.
    size[_along] = Controls(_along) ? std::max(slot, 0.f) : wishes[i];
    size[across] = WishOf(*members[i], across);
    if (Controls(across)) size[across] = Expands(across) ? room[across] : std::min(size[across], room[across]);
    // A child whose size the group does not control is centred in its slot.
    corner[_along] = next + (slot - size[_along]) / 2;
    corner[across] = StartOf(across, size[across]);
    Put(*members[i], corner, size);
    next += slot + _spacing;
  }
}

int GridLayoutGroup::ColumnCount() const {
  if (_columns > 0) return _columns;
  // One spacing is added because n columns have only n - 1 gaps: a room of 320 with cells of 100
  // and gaps of 10 gives 330 / 110 = 3. The small extra keeps rounding from losing a column.
  const float room = GetNode().Size().x - PaddingSize().x + _spacing.x + 0.01f;
  return std::max(1, static_cast<int>(room / std::max(_cellSize.x + _spacing.x, 1.f)));
}

Vec2 GridLayoutGroup::Extent(std::size_t cells) const {
  const int count = static_cast<int>(cells), columns = ColumnCount();
  // Rows round up, so 7 cells in 3 columns take 3 rows. Without cells the result would be minus
  // one spacing, hence the lower bound.
  return glm::max(Vec2(std::min(count, columns), (count + columns - 1) / columns) * (_cellSize + _spacing) - _spacing,
                  Vec2(0));
}

void GridLayoutGroup::Arrange() {
  const std::vector<Node*> members = Members();
  const Vec2 extent = Extent(members.size());
  const Vec2 start{StartOf(0, extent.x), StartOf(1, extent.y)};
  for (int i = 0, columns = ColumnCount(); i < std::ssize(members); ++i) {
    Vec2 offset = Vec2(i % columns, i / columns) * (_cellSize + _spacing);
    // Mirrors the columns within the extent; the rows keep their order.
    if (IsReversed()) offset.x = extent.x - _cellSize.x - offset.x;
    Put(*members[i], start + offset, _cellSize);
  }
}

void ContentSizeFitter::Arrange() {
  Node& node = GetNode();
  // Width comes first, because a wrapped label's preferred height is measured at the width just
  // set.
  if (_horizontal) Resize(node, {Layout::PreferredSize(node, Axis::Horizontal).value_or(0), node.Size().y});
  if (_vertical) Resize(node, {node.Size().x, Layout::PreferredSize(node, Axis::Vertical).value_or(0)});
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
  _aspectRatio = ratio;
  GetNode().MarkShapeChanged();
}

void AspectRatioFitter::Arrange() {
  Node& node = GetNode();
  // Written this way round to turn away NaN along with zero and negative ratios.
  if (!(_aspectRatio > 0)) return;
  bool followsWidth = _mode == Mode::WidthControlsHeight;
  Vec2 size = node.Size();
  if ((_mode == Mode::FitInParent || _mode == Mode::EnvelopeParent) && node.Parent()) {
    // Anchored to the whole parent, the node changes size with it, and so is arranged again.
    node.SetAnchors(Vec2(0), Vec2(1));
    size = node.Parent()->Size();
    // A parent of 200 by 100 with ratio 1 is wider than needed: fitting follows the height and
    // gives 100 by 100, enveloping follows the width and gives 200 by 200.
    followsWidth = (size.x < size.y * _aspectRatio) == (_mode == Mode::FitInParent);
  }
  Resize(node, followsWidth ? Vec2(size.x, size.x / _aspectRatio) : Vec2(size.y * _aspectRatio, size.y));
}

}  // namespace zumi
