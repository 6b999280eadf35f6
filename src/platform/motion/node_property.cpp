/*
 * Reads and writes one aspect of a node as four numbers, so that callers can blend positions,
 * colours and switches alike. The constructor looks up the components that alpha and colour need,
 * and `Get` and `Set` then choose between them by the same preference. Numbers that a property
 * does not use are zero when read and ignored when written.
 */
#include "platform/motion/node_property.h"

#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace zumi {

// The lookup happens once, so a group or graphic added later goes unnoticed by this object.
NodeProperty::NodeProperty(Ref<Node> node, Kind kind) : _node(std::move(node)), _kind(kind) {
  if (kind != Kind::Alpha && kind != Kind::Color) return;
  _group = _node->GetComponent<CanvasGroup>();
  _graphic = _node->GetComponent<Graphic>();
}

// True for `Kind::None` as well, which says nothing about whether the node has a picture.
bool NodeProperty::Exists() const { return (_kind != Kind::Alpha && _kind != Kind::Color) || _group || _graphic; }

NodeProperty::Value NodeProperty::Get() const {
  const Node& node = *_node;
  const auto groupAlpha = [this] { return _group ? _group->Alpha() : 1.f; };
  switch (_kind) {
    case Kind::None:
      break;
    case Kind::LocalPosition:
      return Pack(node.LocalPosition());
    case Kind::WorldPosition:
      return Pack(node.WorldPosition());
    case Kind::AnchoredPosition:
      return Pack(node.AnchoredPosition());
    case Kind::LocalRotation:
      return Pack(node.LocalRotation());
    case Kind::WorldRotation:
      return Pack(node.WorldRotation());
    case Kind::Scale:
      return Pack(node.LocalScale());
    case Kind::Size:
      return Pack(node.SizeDelta());
    case Kind::Alpha:
      // A group wins over a graphic here, the other way round from colour.
      return Pack(_graphic && !_group ? _graphic->GetColor().a : groupAlpha());
    case Kind::Color:
      // With only a group at alpha 0.4 this reads as white with alpha 0.4, and `Set` writes back
      // just the alpha.
      return Pack(_graphic ? _graphic->GetColor() : Color::White().WithAlpha(groupAlpha()));
    case Kind::Active:
      return Pack(node.IsActiveSelf() ? 1.f : 0.f);
  }
  return Value(0);
}

void NodeProperty::Set(const Value& value) const {
  Node& node = *_node;
  const Vec2 pair{value.x, value.y};
  switch (_kind) {
    case Kind::None:
      return;
    case Kind::LocalPosition:
      return node.SetLocalPosition(pair);
    case Kind::WorldPosition:
      return node.SetWorldPosition(pair);
    case Kind::AnchoredPosition:
      return node.SetAnchoredPosition(pair);
    case Kind::LocalRotation:
      return node.SetLocalRotation(value.x);
    case Kind::WorldRotation:
      return node.SetWorldRotation(value.x);
    case Kind::Scale:
      return node.SetLocalScale(pair);
    case Kind::Size:
      return node.SetSizeDelta(pair);
    case Kind::Active:
      // Turns a blended number into a switch: 0.5 is still off, anything above it is on.
      return node.SetActive(value.x > 0.5f);
    case Kind::Alpha:
      // Curves such as `OutBack` run past their goal, so an alpha of 1.1 on the way has to be cut
      // to 1. Positions and scales keep the overshoot.
      if (_group) return _group->SetAlpha(Clamp01(value.x));
      if (_graphic) _graphic->SetAlpha(Clamp01(value.x));
      return;
    case Kind::Color:
      if (_graphic) return _graphic->SetColor({Clamp01(value.x), Clamp01(value.y), Clamp01(value.z), Clamp01(value.w)});
      if (_group) _group->SetAlpha(Clamp01(value.w));
      return;
  }
}

}  // namespace zumi
