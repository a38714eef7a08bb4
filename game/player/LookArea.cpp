#include "game/player/LookArea.h"

#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "game/flow/Liine.h"

namespace nocta {

void LookArea::Describe(TypeBuilder<LookArea>& t) {
  t.field("touchScale", &LookArea::touchScale)
      .field("mouseScale", &LookArea::mouseScale)
      .field("stickScale", &LookArea::stickScale);
}

void LookArea::Enabled() {
  Axes& axes = service<Input>().axes();
  registered_ = axes.Register("MouseX") && axes.Register("MouseY");
}

void LookArea::Disabled() {
  Axes& axes = service<Input>().axes();
  if (registered_) {
    axes.Unregister("MouseX");
    axes.Unregister("MouseY");
  }
  registered_ = false;
  pending_ = {};
}

void LookArea::Drag(const PointerEvent& e) {
  // Screen pixels to reference pixels, so a dense screen turns as far.
  float scale = transform().lossyScale().x;
  pending_ = pending_ + e.delta * (scale > 1e-6f ? 1.0f / scale : 1.0f);
}

void LookArea::Update() {
  Input& in = service<Input>();
  float dt = service<Time>().unscaledDeltaTime;
  const Settings& s = Settings::current();
  Vec2 rate;
  if (dt > 0) rate = pending_ * (touchScale / dt);
  pending_ = {};
  // Behind the intro chat the mouse and the pad do not look, as a drag
  // cannot reach this area.
  bool desktop = !Liine::Showing(*this);
  if (desktop && dt > 0 && (in.KeyHeld("mouse right") || in.pointerCaptured)) {
    rate = rate + Vec2{in.axes().Get("mouse dx"), in.axes().Get("mouse dy")} * (mouseScale / dt);
  }
  if (desktop)
    rate = rate + Vec2{in.axes().Get("pad rightx"), in.axes().Get("pad righty")} * stickScale;
  rate = rate * s.lookSensitivity;
  if (s.invertY) rate.y = -rate.y;
  in.axes().Set("MouseX", rate.x);
  in.axes().Set("MouseY", rate.y);
}

}  // namespace nocta
