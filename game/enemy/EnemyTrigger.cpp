#include "game/enemy/EnemyTrigger.h"

#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "game/enemy/ClosetsInP.h"
#include "game/enemy/EnemyMove.h"
#include "game/flow/GameMaster.h"
#include "game/house/MyDoor.h"

namespace nocta {

void EnemyTrigger::Describe(TypeBuilder<EnemyTrigger>& t) {
  t.field("mydoor", &EnemyTrigger::mydoor)
      .field("home", &EnemyTrigger::home)
      .field("closetsInP", &EnemyTrigger::closetsInP)
      .field("standAt", &EnemyTrigger::standAt)
      .field("state", &EnemyTrigger::state)
      .op("CloseDoor", &EnemyTrigger::CloseDoor)
      .op("CheckEnemyState", &EnemyTrigger::CheckEnemyState);
}

void EnemyTrigger::Created() { box_ = object().GetComponent<BoxCollider>(); }

bool EnemyTrigger::DoorOpen() const { return mydoor && mydoor->_GetSTOpened(); }

void EnemyTrigger::ToggleDoor() {
  if (MyDoor* d = mydoor.get()) d->DoorOpCl();
}

void EnemyTrigger::TriggerStay(Collider& other) {
  GameMaster* gm = GameMaster::instance();
  if ((gm && gm->fin) || other.object().layer() != kHunterLayer) return;
  EnemyMove* hunter = EnemyMove::instance();
  if (!hunter) return;
  if (home) {
    state = hunter->state;
    // A hunter lured past the door by the buzzer while chasing walks on.
    bool passes = gm && gm->roomOut && state == EnemyState::Chase && hunter->BunnyBuser;
    if (passes) return;
    hunter->SetState("view", nullptr);
    _SetEnemyState_View();
    return;
  }
  // Only a closed door is opened, and only then is its closet looked into.
  if (!mydoor || DoorOpen()) return;
  ToggleDoor();
  if (ClosetsInP* closet = closetsInP.get(); closet && closet->inPlayer)
    hunter->SetState("chase", closet->ptransfrom.get());
}

void EnemyTrigger::_SetEnemyState_View() {
  if (EnemyMove* hunter = EnemyMove::instance())
    hunter->SetEposition(standAt ? standAt.get() : &object());
  // The gate ignores the hunter until the door has been seen to.
  if (BoxCollider* b = box_.get()) b->SetEnabled(false);
  if (!DoorOpen()) ToggleDoor();
  // The door is open now; the routine also re-arms the gate.
  StartRoutine(CloseDoor());
}

Routine EnemyTrigger::CloseDoor() {
  co_await Seconds(kDoorOpenSeconds);
  if (DoorOpen()) ToggleDoor();
  co_await Seconds(kRestSeconds);
  if (BoxCollider* b = box_.get()) b->SetEnabled(true);
}

Routine EnemyTrigger::CheckEnemyState() {
  if (EnemyMove* hunter = EnemyMove::instance()) state = hunter->state;
  co_await NextFrame();
  if (state != EnemyState::Chase) StartRoutine(CloseDoor());
}

}  // namespace nocta
