#include "game/house/BunnyMini.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision.h"
#include "game/enemy/EnemyMove.h"
#include "game/enemy/PushesController.h"
#include "game/flow/SoundMaster.h"

namespace nocta {

void BunnyMini::Describe(TypeBuilder<BunnyMini>& t) { t.field("state", &BunnyMini::state); }

void BunnyMini::CollisionBegin(const Collision& c) {
  if (c.object().tag() != "Player") return;
  if (SoundMaster* sm = SoundMaster::instance()) {
    AudioSource* buzzer = sm->SEAudioBuzzer();
    if (!buzzer || !buzzer->isPlaying()) sm->Buzz(&object());
  }
  if (EnemyMove* hunter = EnemyMove::instance()) {
    hunter->SetState("walk", &object());
    hunter->BunnyBuser = true;
  }
  // The notice's routine belongs to the toy, as the buzzer's lure does.
  if (PushesController* phone = PushesController::instance()) StartRoutine(phone->BunnyMasage());
}

}  // namespace nocta
