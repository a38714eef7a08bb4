#include "game/doorkit/KeyScript.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/doorkit/DoorScript.h"

namespace nocta {

void KeyScript::Describe(TypeBuilder<KeyScript>& t) {
  t.field("PlayerTag", &KeyScript::PlayerTag)
      .field("Door", &KeyScript::Door)
      .op("GetKey", &KeyScript::GetKey);
}

void KeyScript::TriggerEnter(Collider& other) {
  if (other.object().CompareTag(PlayerTag)) GetKey();
}

void KeyScript::GetKey() {
  if (DoorScript* d = Door ? Door->GetComponent<DoorScript>() : nullptr)
    d->keySystem.isUnlock = true;
  object().world().Destroy(&object());
}

}  // namespace nocta
