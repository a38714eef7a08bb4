#include "game/enemy/Pushes.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/flow/SoundMaster.h"

namespace nocta {

void Pushes::Describe(TypeBuilder<Pushes>& t) { t.op("OnRigidbody", &Pushes::OnRigidbody); }

void Pushes::OnRigidbody() {
  object().SetActive(false);
  object().world().Destroy(&object());
  SoundMaster::Click();
}

void Pushes::Started() { SlideToRest(); }

void Pushes::SlideToRest() {
  slide_ = &service<Tweens>().LocalMove(transform(), kRest, kSlideSeconds);
}

void Pushes::PointerDown(const PointerEvent& e) {
  if (pointer_ >= 0) return;
  pointer_ = e.pointerId;
  dragged_ = false;
}

void Pushes::Drag(const PointerEvent& e) {
  if (e.pointerId != pointer_) return;
  float dy = e.delta.y;
  if (!dragged_) {
    if ((e.position - e.pressPosition).Length() <= kTapSlop) return;
    dragged_ = true;
    if (Tween* t = slide_.get()) t->Stop();
    dy = e.position.y - e.pressPosition.y;  // the finger's whole way so far
  }
  Vec3 p = transform().position();
  transform().SetPosition({p.x, p.y + dy, p.z});
}

void Pushes::PointerUp(const PointerEvent& e) {
  if (e.pointerId != pointer_) return;
  pointer_ = -1;
  if (dragged_)
    SlideToRest();
  else
    OnRigidbody();
}

}  // namespace nocta
