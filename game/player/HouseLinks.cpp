#include "game/player/HouseLinks.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/enemy/EnemyMove.h"
#include "game/enemy/PushesController.h"
#include "game/house/GimicManager.h"
#include "game/house/MyDoor.h"

namespace nocta {

void SendHunterTo(Object& target) {
  if (EnemyMove* hunter = EnemyMove::instance()) hunter->SetState("walk", &target);
}

void SetHunterBuzzerLure() {
  if (EnemyMove* hunter = EnemyMove::instance()) hunter->BunnyBuser = true;
}

AudioSource* HunterAlarm() {
  EnemyMove* hunter = EnemyMove::instance();
  return hunter ? hunter->audiosoursMurder.get() : nullptr;
}

void StartBuzzerNotice(Component* owner) {
  PushesController* phone = PushesController::instance();
  if (!phone) return;
  (owner ? owner : phone)->StartRoutine(phone->BunnyMasage());
}

void UnlockGimmick(Object* manager, int id) {
  if (GimicManager* g = manager ? manager->GetComponent<GimicManager>() : nullptr)
    g->GimicUnlock(id);
}

std::string DoorNameOf(Object& door) {
  MyDoor* d = door.GetComponent<MyDoor>();
  return d ? d->doorName : std::string();
}

void ToggleDoor(Object& door) {
  if (MyDoor* d = door.GetComponent<MyDoor>()) d->DoorOpCl();
}

}  // namespace nocta
