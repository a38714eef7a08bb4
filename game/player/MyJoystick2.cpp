/*
 * Drives the stick picture from the four events of a TouchEventHandler. Created makes sure a knob
 * exists, hides the picture and subscribes; from then on a press places the base, drags move the
 * knob, and either end event hides it all again. The events say when to act, while the finger's
 * place is read from the handler through TouchPoint. Knob moves go through SetStickPosition, which
 * keeps _position in step.
 */
#include "game/player/MyJoystick2.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/player/TouchEventHandler.h"

namespace nocta {

void MyJoystick2::Describe(TypeBuilder<MyJoystick2>& t) {
  t.field("_stick", &MyJoystick2::_stick)
      .field("_radius", &MyJoystick2::_radius)
      .op("Position", &MyJoystick2::Position)
      .op("OnBeginPress", &MyJoystick2::OnBeginPress)
      .op("OnEndPress", &MyJoystick2::OnEndPress)
      .op("OnEndDrag", &MyJoystick2::OnEndDrag)
      .op("OnDrag", &MyJoystick2::OnDrag);
}

bool MyJoystick2::IsInitialized() {
  if (_stick) return true;
  for (auto& child : object().children())
    if (!child->isDestroyed() && child->name() == STICK_NAME) {
      // The check also stores the child it finds, so later calls return at once.
      _stick = child.get();
      return true;
    }
  return false;
}

void MyJoystick2::InitIfNeeded() {
  if (IsInitialized()) return;
  Object* knob = object().world().CreateObject(STICK_NAME, &object());
  knob->transform().SetLocalRotation(Quat());
  // Must be stored before SetStickPosition, which moves the knob through this handle.
  _stick = knob;
  SetStickPosition({});
  knob->AddComponent<Image>();
}

void MyJoystick2::Created() {
  InitIfNeeded();
  // The knob must not take touches away from the area underneath.
  if (auto* image = _stick->GetComponent<Image>()) image->catchesTouches = false;
  Hide();
  TouchEventHandler* source = TouchEventHandler::Instance(object().world());
  if (!source) return;  // logged by Instance(); the stick stays hidden
  source_ = source;
  // The callbacks hold a handle instead of a raw pointer, so one that fires after this component
  // is gone does nothing.
  Handle<MyJoystick2> self(this);
  subscriptions_[0] = source->onBeginPress.Subscribe([self] {
    if (self) self->OnBeginPress();
  });
  subscriptions_[1] = source->onEndPress.Subscribe([self] {
    if (self) self->OnEndPress();
  });
  subscriptions_[2] = source->onEndDrag.Subscribe([self] {
    if (self) self->OnEndDrag();
  });
  subscriptions_[3] = source->onDrag.Subscribe([self](Vec2 d) {
    if (self) self->OnDrag(d);
  });
}

void MyJoystick2::Destroyed() {
  TouchEventHandler* source = source_.get();
  // Empty when no handler was found or it has already gone; there is then nothing to unsubscribe
  // from.
  if (!source) return;
  source->onBeginPress.Unsubscribe(subscriptions_[0]);
  source->onEndPress.Unsubscribe(subscriptions_[1]);
  source->onEndDrag.Unsubscribe(subscriptions_[2]);
  source->onDrag.Unsubscribe(subscriptions_[3]);
}

Vec3 MyJoystick2::TouchPoint() const {
  Vec2 p = source_ ? source_->pointerPosition() : Vec2{};
  Vec3 local = transform().InverseTransformPoint({p.x, p.y, 0});
  local.z = 0;
  return local;
}

void MyJoystick2::SetStickPosition(Vec3 v) {
  if (Object* knob = _stick.get()) knob->transform().SetLocalPosition(v);
  _position = _radius > 0 ? Vec2{v.x / _radius, v.y / _radius} : Vec2{};
}

void MyJoystick2::OnBeginPress() {
  // The order matters. Hide left the scale at zero, which has no usable inverse for TouchPoint, so
  // it is restored first. The base then returns to its parent's origin, so that the point measured
  // from there can serve as its new local position.
  transform().SetLocalScale(Vec3::One());
  transform().SetLocalPosition({});
  transform().SetLocalPosition(TouchPoint());
  SetStickPosition({});
}

void MyJoystick2::OnDrag(Vec2) {
  Vec3 p = TouchPoint();
  float radius = std::max(_radius, 0.0f);
  // Beyond the circle only the direction is kept: with radius 100, a finger at (300, 400) puts the
  // knob at (60, 80) and _position at (0.6, 0.8). A negative radius counts as 0 and pins the knob
  // to the centre.
  if (Vec2{p.x, p.y}.Length() > radius) {
    float angle = std::atan2(p.y, p.x);
    p = {radius * std::cos(angle), radius * std::sin(angle), 0};
  }
  SetStickPosition(p);
}

void MyJoystick2::OnEndDrag() { Hide(); }

void MyJoystick2::OnEndPress() { Hide(); }

void MyJoystick2::Hide() {
  SetStickPosition({});
  // Zero scale makes the picture vanish while the object stays active. A second call changes
  // nothing, so both end events may arrive for one touch.
  transform().SetLocalScale({0, 0, 0});
}

}  // namespace nocta
