#include "game/player/LookArea.h"

#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "game/flow/Liine.h"

namespace nocta {

namespace {
constexpr const char* kAxes[] = {"MouseX", "MouseY", "LookX", "LookY"};
}

void LookArea::Describe(TypeBuilder<LookArea>& t) {
  t.field("touchScale", &LookArea::touchScale)
      .field("mouseScale", &LookArea::mouseScale)
      .field("stickScale", &LookArea::stickScale);
}

void LookArea::Enabled() {
  Axes& axes = service<Input>().axes();
  registered_ = true;
  for (const char* a : kAxes) registered_ = axes.Register(a) && registered_;
}

void LookArea::Disabled() {
  Axes& axes = service<Input>().axes();
  if (registered_)
    for (const char* a : kAxes) axes.Unregister(a);
  registered_ = false;
  touch_ = mouse_ = {};
}

void LookArea::Drag(const PointerEvent& e) {
  if (e.pointerId == 0) {
    mouse_ = mouse_ + e.delta;
    return;
  }
  // Screen pixels to reference pixels, so a dense screen turns as far.
  float scale = transform().lossyScale().x;
  touch_ = touch_ + e.delta * (scale > 1e-6f ? 1.0f / scale : 1.0f);
}

void LookArea::Update() {
  Input& in = service<Input>();
  float dt = service<Time>().unscaledDeltaTime;
  const Settings& s = service<Settings>();
  Vec2 touch, turn;
  // Behind the intro chat the mouse and the pad do not look, as a drag
  // cannot reach this area.
  bool desktop = !Liine::Showing(*this);
  if (dt > 0) {
    touch = touch_ * (touchScale / dt);
    Vec2 mouse = mouse_;
    // The raw movement already holds a drag made with the look button held.
    if (desktop && (in.KeyHeld("mouse right") || in.pointerCaptured))
      mouse = {in.axes().Get("mouse dx"), in.axes().Get("mouse dy")};
    turn = mouse * (mouseScale / dt);
  }
  touch_ = mouse_ = {};
  if (desktop) {
    Vec2 stick{in.axes().Get("pad rightx"), in.axes().Get("pad righty")};
    turn = turn + Vec2{stick.x * stickScale.x, stick.y * stickScale.y};
  }
  float up = s.invertY ? -1.0f : 1.0f;
  touch = touch * s.lookSensitivity;
  turn = turn * s.lookSensitivity;
  in.axes().Set("MouseX", touch.x);
  in.axes().Set("MouseY", touch.y * up);
  in.axes().Set("LookX", turn.x);
  in.axes().Set("LookY", turn.y * up);
}

}  // namespace nocta
