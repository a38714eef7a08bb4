#include "game/player/TestRay.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/player/LookArea.h"
#include "game/player/PlayerItems.h"
#include "game/player/PlayerManager.h"

namespace nocta {

void TestRay::Describe(TypeBuilder<TestRay>& t) {
  t.field("pM", &TestRay::pM)
      .field("focus", &TestRay::focus)
      .field("distance", &TestRay::distance)
      .field("layerMask", &TestRay::layerMask)
      .field("step", &TestRay::step)
      .op("RaySet", &TestRay::RaySet)
      .op("DoorOpenReset", &TestRay::DoorOpenReset);
}

namespace {

// The mouse, or else the first touch on the screen; null for neither.
const Pointer* Primary(const Input& input, bool touchesOnly) {
  const Pointer* firstTouch = nullptr;
  for (const Pointer& p : input.pointers()) {
    if (p.up && !p.down) continue;
    if (p.id == 0 && !touchesOnly) return &p;
    if (p.id != 0 && !firstTouch) firstTouch = &p;
  }
  return firstTouch;
}

}  // namespace

void TestRay::FixedUpdate() {
  // Every second physics step: 1, 2 (cast), 1, 2 (cast) ...
  if (++step % 2 == 0) {
    RaySet();
    step = 0;
  }
}

bool TestRay::EndsFocus(int layer) { return layer == 8 || layer == 9 || layer == 0 || layer == 5; }

// A tap or a click on a button of the play screen is the button's, not
// the ray's: the first touch's, and the mouse's own.
bool TestRay::OnInterface(const Pointer& press) const {
  UiSystem& ui = service<UiSystem>();
  auto over = [&](const Pointer& p) {
    Object* e = ui.ElementAt(p.position);
    return e && !e->GetComponent<LookArea>();
  };
  const Pointer* touch = Primary(service<Input>(), true);
  return (touch && over(*touch)) || over(press);
}

void TestRay::Update() {
  const Pointer* press = Primary(service<Input>(), false);
  if (!press || !press->down || castFrame_ == service<Time>().frame || OnInterface(*press)) return;
  pressWaiting_ = true;
  pressAt_ = press->position;
}

void TestRay::RaySet() {
  const Pointer* press = Primary(service<Input>(), false);
  Vec2 at;
  if (press && press->down) {
    pressWaiting_ = false;
    if (OnInterface(*press)) return;
    at = press->position;
  } else if (pressWaiting_) {
    pressWaiting_ = false;
    at = pressAt_;
  } else {
    return;
  }
  castFrame_ = service<Time>().frame;
  Camera* camera = pM ? pM->camera.get() : nullptr;
  if (!camera) return;
  UiSystem& ui = service<UiSystem>();
  Vec2 screen = ui.screenSize();
  ray = camera->ViewportPointToRay({at.x / screen.x, at.y / screen.y}, screen.x / screen.y);
  RaycastHit hit;
  bool found = service<Physics>().SphereCast(ray.origin, kRadius, ray.direction,
                                             static_cast<float>(distance),
                                             static_cast<uint32_t>(layerMask), &hit);
  if (!found || !hit.collider) {
    if (focus) Log::Info("その5");
    LoseFocus();
    return;
  }
  if (EndsFocus(hit.collider->object().layer())) {
    if (focus) Log::Info("その2");
    LoseFocus();
    return;
  }
  if (oldcol == hit.collider) return;
  if (Collider* old = oldcol.get(); old && old->object().layer() == kDoorLayer) DoorOpenReset();
  Log::Info("その3");
  pM->pI->SetFocus(hit.collider, true);
  focus = true;
  oldcol = hit.collider;
}

void TestRay::LoseFocus() {
  if (!focus) return;
  pM->pI->OffFocus();
  focus = false;
  oldcol = nullptr;
}

void TestRay::DoorOpenReset() {
  Log::Info("その6");
  pM->pI->OffFocus();
  focus = false;
  oldcol = nullptr;
}

}  // namespace nocta
