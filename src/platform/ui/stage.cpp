/*
 * Walks the active node trees under the canvases from back to front and builds clipping, drawing
 * and pointer hits on that one walk. Each visit gets the graphic together with the clip, alpha and
 * pointer state gathered from the nodes above it. Because the passes share the walk and the mask
 * test, what is culled, drawn and hit follows the same order and the same surroundings. A separate
 * listing covers nodes with no graphic and nodes outside the canvases.
 */
#include "platform/ui/stage.h"

#include "platform/device/screen.h"
#include "platform/media/draw_list.h"
#include "platform/scene/scenes.h"
#include "platform/ui/canvas.h"

namespace zumi::Stage {
namespace {

/// Calls `visit(graphic, surroundings)` from back to front. It must not change the tree.
template <class Visit>
void Walk(const Node& node, Surroundings surroundings, const Canvas* layer, Visit& visit) {
  // The first active graphic is held back until all components have been entered, so a mask or
  // group on the same node affects it whatever the component order.
  Graphic* graphic = nullptr;
  for (const auto& component : node.ComponentList()) {
    Visual* visual = component->AsVisual();
    if (!visual || visual == layer) continue;
    if (Graphic* own = visual->AsGraphic()) {
      // Further graphics on the same node are ignored.
      if (!graphic && own->IsActiveAndEnabled()) graphic = own;
    } else if (!visual->Enter(surroundings)) {
      // A refusal drops the node's own graphic and its whole subtree. `surroundings` is a copy, so
      // siblings keep the parent's values.
      return;
    }
  }
  if (graphic) visit(*graphic, surroundings);
  for (const auto& child : node.ChildList()) {
    if (child->IsActiveInHierarchy()) Walk(*child, surroundings, layer, visit);
  }
}

template <class Visit>
void EachGraphic(Visit visit) {
  for (const Canvas* layer : Canvas::Layers()) Walk(layer->GetNode(), {.clip = Screen::Bounds()}, layer, visit);
}

// An empty clip hides everything that stays in its rectangle. Other graphics are never culled
// here, as their bounds don't tell where they paint.
bool IsOutsideMask(const Graphic& graphic, const Surroundings& surroundings) {
  return surroundings.isMasked && graphic.StaysInRect() &&
         (surroundings.clip.IsEmpty() || !surroundings.clip.Overlaps(graphic.GetNode().WorldBounds()));
}

void ListNodes(const Node& parent, const std::vector<Canvas*>& layers, std::vector<Ref<Node>>& nodes) {
  for (const auto& child : parent.ChildList()) {
    const auto isChild = [&](const Canvas* layer) { return &layer->GetNode() == child.get(); };
    // A canvas below this node is left out with its subtree, since it is listed as a layer of its
    // own and would otherwise appear twice.
    if (!child->IsActiveInHierarchy() || std::any_of(layers.begin(), layers.end(), isChild)) continue;
    nodes.emplace_back(*child);
    ListNodes(*child, layers, nodes);
  }
}

}  // namespace

void Clip() {
  // Changes are collected first and applied after the walk, because the visit must not alter the
  // tree.
  std::vector<std::pair<Ref<Graphic>, bool>> changes;
  EachGraphic([&](Graphic& graphic, const Surroundings& surroundings) {
    const bool isCulled = IsOutsideMask(graphic, surroundings);
    if (isCulled != graphic.IsCulled()) changes.emplace_back(graphic, isCulled);
  });
  for (const auto& [graphic, isCulled] : changes) graphic->SetCulled(isCulled);
}

void Draw(DrawList& list) {
  EachGraphic([&](Graphic& graphic, const Surroundings& surroundings) {
    Color color = graphic.ShownColor();
    // A graphic of alpha 0.5 in surroundings of 0.5 is drawn at 0.25.
    color.a *= surroundings.alpha;
    if (color.a <= 0 || IsOutsideMask(graphic, surroundings)) return;
    list.SetClip(surroundings.clip);
    try {
      graphic.Draw(list, color);
    } catch (...) {
      // One failing graphic is reported, and the rest of the frame is still drawn.
      ReportFault("Draw", &typeid(graphic));
    }
  });
}

std::vector<Ref<Node>> Raycast(Vec2 point) {
  std::vector<Ref<Node>> hits;
  Ref<Node> hitSquarely;
  EachGraphic([&](Graphic& graphic, const Surroundings& surroundings) {
    if (!graphic.IsRaycastTarget() || !surroundings.takesPointer || !surroundings.clip.Contains(point)) return;
    Node& node = graphic.GetNode();
    const Vec2 local = node.ToLocal(point);
    // A node scaled to nothing has no usable inverse, so its `local` point must not be tested.
    if (std::abs(node.LocalToWorld().Determinant()) <= 1e-12f || !graphic.HitRect().Contains(local)) return;
    hits.emplace_back(node);
    if (!graphic.HasMinHitSize()) return;
    if (node.LocalRect().Contains(local)) {
      hitSquarely = node;
    } else if (hitSquarely && hitSquarely->Parent() == node.Parent() && hits.end()[-2] == hitSquarely) {
      // With siblings A hit squarely and B above it hit in its padding, [A, B] becomes [B, A], and
      // the final reversal puts A first. A is then last again, so a third sibling C can be swapped
      // the same way.
      std::swap(hits.end()[-2], hits.back());
    }
  });
  std::reverse(hits.begin(), hits.end());
  return hits;
}

std::vector<Ref<Node>> NodesInDrawingOrder() {
  const std::vector<Canvas*> layers = Canvas::Layers();
  std::vector<Ref<Node>> nodes;
  ListNodes(Scenes::Kept().Holder(), layers, nodes);
  for (const Ref<Scene>& scene : Scenes::Loaded()) ListNodes(scene->Holder(), layers, nodes);
  for (const Canvas* layer : layers) {
    nodes.emplace_back(layer->GetNode());
    ListNodes(layer->GetNode(), layers, nodes);
  }
  return nodes;
}

}  // namespace zumi::Stage
