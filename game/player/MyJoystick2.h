#pragma once
// The floating stick picture of the touch area: it shows up centred under
// the finger when a touch starts on the area, its knob follows the finger
// within a circle, and it vanishes when the touch (or the one-finger drag)
// ends. Visual only: Position is the knob's offset, which nothing reads.
//
// Sits on the stick's base picture, a child of the area that carries the
// TouchEventHandler (so that handler exists by the time this one is
// created). The knob is the base's child "Stick", made if it is missing.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class TouchEventHandler;

class MyJoystick2 : public Component {
  NOCTA_COMPONENT(MyJoystick2)
 public:
  static constexpr const char* STICK_NAME = "Stick";

  // The knob's offset from the base centre over the radius; length <= 1.
  Vec2 Position() const { return _position; }

  void OnBeginPress();
  void OnEndPress();
  void OnEndDrag();
  // The argument is not needed: the knob goes where the finger is.
  void OnDrag(Vec2 delta);

  // Finds or makes the knob, hides the stick and subscribes to the area's
  // touch events.
  void Created() override;
  void Destroyed() override;

  Handle<Object> _stick;
  // The knob's travel, pixels.
  float _radius = 100;

 private:
  bool IsInitialized();
  void InitIfNeeded();
  // Where the finger is, in the base's own coordinates (z = 0).
  Vec3 TouchPoint() const;
  void SetStickPosition(Vec3 v);
  void Hide();

  Vec2 _position;
  Handle<TouchEventHandler> source_;
  int subscriptions_[4] = {0, 0, 0, 0};
};

}  // namespace nocta
