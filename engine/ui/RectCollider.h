#pragma once
// A 2D collider on a user-interface element: the element's rectangle on
// the screen. Where one of two colliders is a trigger, the two objects are
// told when the rectangles come to overlap: every RectTriggerHandler on
// each of them gets TriggerEnter2D with the other collider, once, and again
// only after the rectangles have been apart. The UI tests the overlaps in
// every physics step, after the 3D contacts, so nothing is reported while
// the game is paused. Only enabled colliders on active objects under a live
// canvas take part; rectangles that merely touch do not overlap.
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class RectCollider : public Component {
  NOCTA_COMPONENT(RectCollider)
 public:
  // Joins (leaves) the colliders the UI tests.
  void Enabled() override;
  void Disabled() override;

  bool isTrigger = false;
};

class RectTriggerHandler {
 public:
  virtual ~RectTriggerHandler() = default;
  // The handler's object may be destroyed here, and so may the other's.
  virtual void TriggerEnter2D(RectCollider& other) = 0;
};

}  // namespace nocta
