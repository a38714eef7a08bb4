#include "game/player/HouseLinks.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Call.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "game/enemy/EnemyMove.h"
#include "game/flow/LateBound.h"
#include "game/house/MyDoor.h"

namespace nocta {

namespace {
// A declared field's value, or null when there is no such field.
Json FieldOf(Component* c, const char* name) {
  if (!c) return nullptr;
  const FieldInfo* f = c->type().Field(name);
  return f ? f->write(*c) : Json();
}
}  // namespace

void SendHunterTo(Object& target) {
  CallIfDeclared(EnemyMove::instance(), "SetState", {"walk", WriteObjectPath(&target)});
}

void SetHunterBuzzerLure() {
  Component* hunter = EnemyMove::instance();
  if (!hunter) return;
  if (const FieldInfo* f = hunter->type().Field("BunnyBuser")) {
    WorldResolver r(hunter->object().world(), "BunnyBuser");
    f->read(*hunter, true, r);
  }
}

AudioSource* HunterAlarm() {
  Component* hunter = EnemyMove::instance();
  Json path = FieldOf(hunter, "audiosoursMurder");
  if (!path.is_string()) return nullptr;
  Object* o = hunter->object().world().Find(path.get<std::string>());
  return o ? o->GetComponent<AudioSource>() : nullptr;
}

void StartBuzzerNotice(World& world) {
  CallIfDeclared(LiveComponentNamed(world, "PushesController"), "BunnyMasage");
}

void UnlockGimmick(Object* manager, int id) {
  CallIfDeclared(ComponentNamed(manager, "GimicManager"), "GimicUnlock", {id});
}

std::string DoorNameOf(Object& door) {
  MyDoor* d = door.GetComponent<MyDoor>();
  return d ? d->doorName : std::string();
}

void ToggleDoor(Object& door) {
  if (MyDoor* d = door.GetComponent<MyDoor>()) d->DoorOpCl();
}

}  // namespace nocta
