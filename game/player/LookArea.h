#pragma once
// The look input of the play screen: drags on its touch area, the mouse
// (while the right button is held or the pointer is captured) and a game
// controller's right stick write the axes "MouseX" (positive turns right)
// and "MouseY" (positive looks up), 0 when nobody looks.
//
// The axes are rates: a drag across the whole reference screen width turns
// about half a turn at the controller's base look speed, whatever the frame
// rate and the screen's pixel density.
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

  // Axis value per reference pixel per second of drag.
  float touchScale = 0.0012f;
  float mouseScale = 0.0012f;
  float stickScale = 1.5f;

 private:
  Vec2 pending_;  // drag since the last update, reference pixels
  bool registered_ = false;
};

}  // namespace nocta
