/*
 * Finds which enabled colliders overlap and tells the contact handlers on their nodes when a
 * contact begins, lasts and ends. `Detect` compares the pairs found in this frame with `touching`,
 * reports the ends first and then the new and continuing contacts. Disabling a collider ends its
 * contacts at once, without waiting for `Detect`.
 */
#include "platform/motion/collider.h"

#include <box2d/b2_distance.h>

#include "platform/core/fault.h"

namespace zumi {

REGISTER_COMPONENT(Collider)
REGISTER_COMPONENT(BoxCollider)
REGISTER_COMPONENT(CapsuleCollider)

namespace {

/// A collider leaves both lists when it is disabled, which is always before it is freed.
using Pair = std::pair<Collider*, Collider*>;
std::vector<Collider*> colliders;
// Pairs follow the order of `colliders`, which stays the same while both are enabled. A contact is
// therefore found again by comparing the pair as it stands, without trying it reversed.
std::vector<Pair> touching;

bool Overlap(const Collider::Shape& a, const Collider::Shape& b) {
  b2Vec2 points[2][4];
  for (int i = 0; i < 4; ++i) {
    points[0][i].Set(a.points[i].x, a.points[i].y);
    points[1][i].Set(b.points[i].x, b.points[i].y);
  }
  b2DistanceInput input;
  // The proxies point into `points`, which has to outlive the call to `b2Distance`.
  input.proxyA.Set(points[0], a.count, a.radius);
  input.proxyB.Set(points[1], b.count, b.radius);
  // The points are already in world units, so neither shape needs a transform.
  input.transformA.SetIdentity();
  input.transformB.SetIdentity();
  // Takes both radii off the distance: circles of radius 1 with centres 2.5 apart are 0.5 apart
  // and do not touch.
  input.useRadii = true;

  b2SimplexCache cache{};
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  return output.distance < 0.01f;
}

// Shapes and handler checks are worked out once per collider, in lists parallel to `colliders`.
// Pairs that nobody listens to, or that share a node, skip the overlap test.
std::vector<Pair> FindPairs() {
  std::vector<Collider::Shape> shapes;
  std::vector<bool> isHeard;
  for (const Collider* collider : colliders) {
    const auto& components = collider->GetNode().ComponentList();
    shapes.push_back(collider->WorldShape());
    isHeard.push_back(std::any_of(components.begin(), components.end(),
                                  [](const auto& one) { return dynamic_cast<ContactHandler*>(one.get()); }));
  }

  std::vector<Pair> pairs;
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    for (std::size_t j = i + 1; j < colliders.size(); ++j) {
      if (!(isHeard[i] || isHeard[j]) || &colliders[i]->GetNode() == &colliders[j]->GetNode()) continue;
      if (Overlap(shapes[i], shapes[j])) pairs.emplace_back(colliders[i], colliders[j]);
    }
  }
  return pairs;
}

bool Contains(const std::vector<Pair>& pairs, const Pair& pair) {
  return std::find(pairs.begin(), pairs.end(), pair) != pairs.end();
}

/// Tells both sides. A handler that hides one of them ends the contact, and then only its exit is heard.
void Report(const Pair& pair, void (ContactHandler::*method)(Collider&)) {
  for (const auto& [own, other] : {pair, Pair(pair.second, pair.first)}) {
    const auto& components = own->GetNode().ComponentList();
    for (std::size_t i = 0; i < components.size(); ++i) {
      // Checked before each handler, since the one before may have ended the contact. An exit is
      // exempt because its pair has already left `touching`.
      if (method != &ContactHandler::OnContactExit && !Contains(touching, pair)) return;
      ContactHandler* handler = dynamic_cast<ContactHandler*>(components[i].get());
      if (!handler || !components[i]->IsEnabled()) continue;
      Guarded("a contact handler", [&] { (handler->*method)(*other); });
    }
  }
}

template <class Condition>
void EndContactsIf(Condition hasEnded) {
  // Walks a copy, as handlers may change `touching`. Only the call that really erases a pair
  // reports its exit, so nested calls do not report it twice.
  for (const Pair& pair : std::vector(touching)) {
    if (hasEnded(pair) && std::erase(touching, pair) > 0) Report(pair, &ContactHandler::OnContactExit);
  }
}

}  // namespace

void Collider::OnEnable() { colliders.push_back(this); }

void Collider::OnDisable() {
  // Leaves the list first, so that exit handlers no longer find this collider through
  // `FindTouching`.
  std::erase(colliders, this);
  EndContactsIf([this](const Pair& pair) { return pair.first == this || pair.second == this; });
}

Collider::Shape BoxCollider::WorldShape() const {
  const Rect box = Rect::Between(Offset() - Size() / 2.f, Offset() + Size() / 2.f);
  // Each corner is transformed by itself, so the box turns and stretches with its node.
  const auto corner = [&](float x, float y) { return GetNode().ToWorld(box.At({x, y})); };
  return {{corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)}, 4};
}

Collider::Shape CapsuleCollider::WorldShape() const {
  const Affine& toWorld = GetNode().LocalToWorld();
  Vec2 along = toWorld.Vector({Size().x / 2, 0}), across = toWorld.Vector({0, Size().y / 2});
  // Compared in world units, so the node's scale helps decide which side is the longer.
  if (glm::length(along) < glm::length(across)) std::swap(along, across);

  const float radius = glm::length(across), reach = glm::length(along);
  // A size of 6 by 2 at scale 1 gives a radius of 1 and a reach of 3, so the end points lie 2 from
  // the centre and the round ends make up the rest. Equal sides put both points on the centre.
  const Vec2 center = toWorld.Point(Offset()), toEnd = reach > 0 ? along * (1 - radius / reach) : along;
  return {{center - toEnd, center + toEnd}, 2, radius};
}

// Goes by the order of enabling, not by distance, when several colliders touch the circle.
Ref<Collider> Contacts::FindTouching(Vec2 worldCenter, float radius) {
  for (Collider* collider : colliders) {
    if (Overlap(collider->WorldShape(), {{worldCenter}, 1, radius})) return collider;
  }
  return nullptr;
}

void Contacts::Detect() {
  const std::vector<Pair> pairs = FindPairs();
  EndContactsIf([&](const Pair& pair) { return !Contains(pairs, pair); });
  for (const Pair& pair : pairs) {
    // A handler called earlier in this pass may have switched one of them off.
    if (!pair.first->IsActiveAndEnabled() || !pair.second->IsActiveAndEnabled()) continue;
    if (!Contains(touching, pair)) {
      // Has to come before the report, which stops when the pair is not in `touching`.
      touching.push_back(pair);
      Report(pair, &ContactHandler::OnContactEnter);
    }
    Report(pair, &ContactHandler::OnContactStay);
  }
}

}  // namespace zumi
