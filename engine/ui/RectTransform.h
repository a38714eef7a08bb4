#pragma once
// The rectangle of a user-interface element, in the reference frame of its
// canvas (1280x720 units, scaled to the screen by the canvas).
//
// Placement: the offset of the element's pivot from its anchor point in the
// parent's rectangle (`anchoredPosition`) is what a scene file gives as the
// object's position, and what the layout keeps when the parent's rectangle
// changes size (a resized window), so an element anchored to the bottom
// left stays at the bottom left.
//
// At run time the Transform keeps its ordinary meaning, so that world
// positions of elements are screen pixels (origin bottom-left, y up), the
// same coordinates as pointer positions: the layout writes the local
// position as the pivot's offset from the parent's pivot. Code may move an
// element through its Transform at any time (world pixels or local units);
// the layout picks the move up as a new anchored offset. Rotation is not
// part of the layout: rectangles stay axis-aligned.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class RectTransform : public Component {
  NOCTA_COMPONENT(RectTransform)
 public:
  // Lays the element out at once, so code that runs before the next frame
  // already reads pixel positions.
  void Created() override;
  void Enabled() override;

  // Anchor point in the parent's rectangle, 0..1 on each axis (a stretched
  // anchor pair min != max makes the size relative to the parent).
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  // The point of this rectangle that sits at its position, 0..1.
  Vec2 pivot{0.5f, 0.5f};
  // Size in canvas units; added to the anchors' span when they stretch.
  Vec2 size{100, 100};

  // Offset of the pivot from the anchor point, canvas units (of the
  // parent's space), including a move made through the Transform since the
  // last layout.
  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);

  // The layout's step: given the anchor point (from the parent's pivot, in
  // the parent's units), writes and returns the local position.
  Vec2 Settle(Vec2 reference);

 private:
  Vec2 anchored_;
  Vec2 written_;    // the local position the layout last wrote
  Vec2 reference_;  // the anchor point from the parent's pivot, at that time
  bool placed_ = false;
};

}  // namespace nocta
