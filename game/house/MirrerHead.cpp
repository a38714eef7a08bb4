#include "game/house/MirrerHead.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/flow/SoundMaster.h"

namespace nocta {

void MirrerHead::Describe(TypeBuilder<MirrerHead>& t) {
  t.field("Opend", &MirrerHead::Opend)
      .field("gimicHead", &MirrerHead::gimicHead)
      .field("custum", &MirrerHead::custum);
}

namespace {
bool IsPlayer(const Collider& c) { return c.object().tag() == "Player"; }
void Slide() {
  if (SoundMaster* s = SoundMaster::instance()) s->SE_Slidein();
}
}  // namespace

void MirrerHead::TriggerStay(Collider& other) {
  if (Opend || !(IsPlayer(other) || other.object().name() == "ZombieHead")) return;
  Tweens& tw = service<Tweens>();
  tw.CompleteAll();
  if (gimicHead) {
    if (custum == 0) tw.LocalMoveX(gimicHead->transform(), 0, 0.2f);
    if (custum == 1) tw.LocalRotate(gimicHead->transform(), {0, 90, 0}, 0.2f);
  }
  Opend = true;
  Slide();
}

void MirrerHead::TriggerLeave(Collider& other) {
  if (!Opend || !IsPlayer(other)) return;
  Tweens& tw = service<Tweens>();
  tw.CompleteAll();
  if (gimicHead) {
    if (custum == 0) tw.LocalMoveX(gimicHead->transform(), 0.15f, 0.2f);
    if (custum == 1) tw.LocalRotate(gimicHead->transform(), {0, 0, 0}, 0.2f);
  }
  Opend = false;
  Slide();
}

}  // namespace nocta
