#include "game/flow/Congrats.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace nocta {

void Congrats::Describe(TypeBuilder<Congrats>& t) {
  t.field("loadingScene", &Congrats::loadingScene).field("trigger", &Congrats::trigger);
}

void Congrats::TriggerStay(Collider& other) {
  if (trigger || other.object().tag() != "Player") return;
  if (loadingScene) loadingScene->LoadNextScene("Ending");
  trigger = true;
}

}  // namespace nocta
