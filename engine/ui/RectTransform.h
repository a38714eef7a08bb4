#pragma once
// The rectangle of a user-interface element, in the reference frame of its
// canvas (1280x720 units, scaled to the screen by the canvas).
//
// Placement: the element's Transform local position is the offset of its
// pivot from its anchor point in the parent's rectangle. The layout step
// keeps that offset (`anchoredPosition`) when the parent's rectangle
// changes size (a resized window), so an element anchored to the bottom
// left stays at the bottom left. Code may move an element through its
// Transform at any time; the layout step picks the new offset up.
//
// World positions of elements are screen pixels (origin bottom-left, y up),
// the same coordinates as pointer positions.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

struct Rect;

class RectTransform : public Component {
  NOCTA_COMPONENT(RectTransform)
 public:
  // Anchor point in the parent's rectangle, 0..1 on each axis (a stretched
  // anchor pair min != max makes the size relative to the parent).
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  // The point of this rectangle that sits at its position, 0..1.
  Vec2 pivot{0.5f, 0.5f};
  // Size in canvas units; added to the anchors' span when they stretch.
  Vec2 size{100, 100};
};

}  // namespace nocta
