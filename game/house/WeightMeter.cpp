#include "game/house/WeightMeter.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/flow/SoundMaster.h"

namespace nocta {

void WeightMeter::Describe(TypeBuilder<WeightMeter>& t) {
  t.field("Opend", &WeightMeter::Opend)
      .field("GimickShelf", &WeightMeter::GimickShelf)
      .field("custum", &WeightMeter::custum);
}

namespace {
bool Weighs(const Collider& c) {
  return c.object().tag() == "Player" || c.object().name() == "ZombieHead";
}
void Slide() {
  if (SoundMaster* s = SoundMaster::instance()) s->SE_Slidein();
}
}  // namespace

void WeightMeter::TriggerStay(Collider& other) {
  if (Opend || !Weighs(other)) return;
  Tweens& tw = service<Tweens>();
  tw.CompleteAll();
  if (GimickShelf) {
    if (custum == 0) tw.LocalMoveZ(GimickShelf->transform(), 17.8f, 2);
    if (custum == 1) tw.LocalRotate(GimickShelf->transform(), {0, 90, 0}, 0.2f);
  }
  Opend = true;
  Slide();
}

void WeightMeter::TriggerLeave(Collider& other) {
  if (!Opend || !Weighs(other)) return;
  Tweens& tw = service<Tweens>();
  tw.CompleteAll();
  if (GimickShelf) {
    if (custum == 0) tw.LocalMoveZ(GimickShelf->transform(), 16.3f, 0.2f);
    if (custum == 1) tw.LocalRotate(GimickShelf->transform(), {0, 0, 0}, 0.2f);
  }
  Opend = false;
  Slide();
}

}  // namespace nocta
