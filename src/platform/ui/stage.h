#pragma once

#include <vector>

#include "platform/ui/graphic.h"

/// The passes over everything that the canvases show.
namespace zumi::Stage {

/// Tells the graphics inside masks whether they are culled.
void Clip();
void Draw(DrawList& list);

/// The nodes whose graphics take the pointer at a world point, the topmost first. Among siblings with a
/// `minHitSize`, one that is hit in its own rectangle comes before one that is only hit in its padding.
std::vector<Ref<Node>> Raycast(Vec2 point);

/// Every active node: first those under no canvas, then the others from back to front.
std::vector<Ref<Node>> NodesInDrawingOrder();

}  // namespace zumi::Stage
