#pragma once
// The look input of the play screen. Two pairs of axes, both rates, both
// positive for turning right and looking up, 0 when nobody looks:
//   "MouseX" / "MouseY"  touch drags on this area, in the player's look
//                        units per second (the player scales them by its
//                        look speed, which slows a long look down so a
//                        finger can aim);
//   "LookX" / "LookY"    the mouse (dragged on the area, or moved while the
//                        right button is held or the pointer is captured)
//                        and a game controller's right stick, in degrees
//                        per second: a mouse turns by a fixed angle per
//                        pixel and a stick at a fixed speed, however long
//                        the look lasts.
// Both are scaled by the look-speed setting. A drag's rate is its movement
// over this frame's time, so rate × frame time is the drag whatever the
// frame rate, and the player turns by exactly that sum.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/PointerHandler.h"

namespace nocta {

class LookArea : public Component, public PointerHandler {
  NOCTA_COMPONENT(LookArea)
 public:
  void Enabled() override;
  void Disabled() override;
  void Update() override;
  void Drag(const PointerEvent& e) override;

  // Look units per reference pixel of a touch drag.
  float touchScale = 0.0012f;
  // Degrees per screen pixel of mouse movement.
  float mouseScale = 0.25f;
  // Degrees per second with the stick fully over (x turning, y up and down).
  Vec2 stickScale{150, 90};

 private:
  Vec2 touch_;  // touch drags since the last update, reference pixels
  Vec2 mouse_;  // mouse drags on the area since the last update, screen pixels
  bool registered_ = false;
};

}  // namespace nocta
