#include "game/house/Zombie.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "game/enemy/EnemySetdst.h"
#include "game/enemy/HeadLookController.h"
#include "game/flow/GameMaster.h"
#include "game/flow/SoundMaster.h"
#include "game/house/NumberShow.h"
#include "game/player/PlayerManager.h"

namespace nocta {

void Zombie::Describe(TypeBuilder<Zombie>& t) {
  t.field("zombieHead", &Zombie::zombieHead)
      .field("showCamera", &Zombie::showCamera)
      .field("numberG", &Zombie::numberG)
      .field("agent", &Zombie::agent)
      .field("animator", &Zombie::animator)
      .field("headLookController", &Zombie::headLookController)
      .field("state", &Zombie::state)
      .field("onZombie", &Zombie::onZombie)
      .field("destination", &Zombie::destination)
      .field("elapsedTime", &Zombie::elapsedTime)
      .op("CollectZzombieDisp", &Zombie::CollectZzombieDisp)
      .op("NumberShow_R", &Zombie::NumberShow_R)
      .op("ZombieON", &Zombie::ZombieON)
      .op("SetState", &Zombie::SetState)
      .op("SetDistination", &Zombie::SetDistination);
}

void Zombie::CollectZzombieDisp() {
  if (SoundMaster* s = SoundMaster::instance()) s->SE_Drop(&object());
  if (zombieHead) zombieHead->SetActive(true);
  RetireSpot(*this);
  StartRoutine(NumberShow_R());
}

Routine Zombie::NumberShow_R() {
  if (GameMaster* gm = GameMaster::instance()) gm->Shows_UIOFF(false);
  co_await Seconds(1);
  ZombieON();
  StartShowCamera(showCamera.get());
  if (numberG) numberG->SetActive(true);
  if (SoundMaster* s = SoundMaster::instance()) s->SE_FBox(&object());
  co_await Seconds(kShowZoomSeconds);
  EndShowCamera(showCamera.get());
  // A capture during the show keeps the screen as the capture left it.
  if (GameMaster* gm = GameMaster::instance(); gm && !gm->fin) gm->Shows_UIOFF(true);
}

void Zombie::ZombieON() {
  if (animator) animator->SetEnabled(true);
  // Dormant, the head keeps still; it aims only once the figure is alive.
  if (headLookController) headLookController->SetEnabled(true);
  onZombie = true;
  if (agent) agent->SetEnabled(true);
  // A light body, so the figure takes part in contacts, that cannot tip
  // over or drop through the floor. The agent carries it, so it is
  // kinematic: a simulated body would hold the figure back from where the
  // agent puts it.
  if (!object().GetComponent<RigidBody>()) {
    auto& rb = object().AddComponent<RigidBody>();
    rb.isKinematic = true;
    rb.freezeRotation = true;
    rb.mass = 0.1f;
    rb.useGravity = false;
    rb.continuous = true;
  }
  SetState("wait");
  // Drawn and not kept: the first walk draws again.
  if (EnemySetdst* picker = EnemySetdst::instance()) picker->RondomDestination();
}

void Zombie::SetDistination() {
  if (EnemySetdst* picker = EnemySetdst::instance()) destination = picker->GetDestination();
}

void Zombie::SetState(const std::string& mode) {
  if (mode == "walk") {
    state = ZombieState::Walk;
    if (EnemySetdst* picker = EnemySetdst::instance()) picker->RondomDestination();
    SetDistination();
    elapsedTime = 0;
    if (animator) animator->SetTrigger("isWalk");
  } else if (mode == "wait") {
    state = ZombieState::Wait;
    elapsedTime = 0;
    if (animator) animator->SetTrigger("isIdle");
  }
}

void Zombie::Update() {
  GameMaster* gm = GameMaster::instance();
  if ((gm && gm->fin) || !onZombie) return;
  PlayerManager* player = PlayerManager::instance();
  if (HeadLookController* look = headLookController.get(); look && player)
    look->target = player->transform().position();
  switch (state) {
    case ZombieState::Wait:
      elapsedTime += service<Time>().deltaTime;
      if (elapsedTime > waitTime) SetState("walk");
      break;
    case ZombieState::Walk:
      if (agent) agent->SetDestination(destination);
      if (Distance(transform().position(), destination) < kArrived) SetState("wait");
      break;
  }
}

}  // namespace nocta
