#include "game/flow/RoomOut.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/enemy/EnemyMove.h"
#include "game/flow/GameMaster.h"

namespace nocta {

void RoomOut::Describe(TypeBuilder<RoomOut>& t) { t.field("frontRoom", &RoomOut::frontRoom); }

void RoomOut::TriggerEnter(Collider& other) {
  GameMaster* gm = GameMaster::instance();
  if (!gm || !other.object().CompareTag("Player")) return;
  // A resume puts the player back in here: that is no return through the
  // door, and sending the new hunter to look in would have it stand at the
  // door straight after every resume.
  if (gm->roomOut && !gm->resuming())
    if (EnemyMove* hunter = EnemyMove::instance()) hunter->SetState("walk", frontRoom.get());
  gm->roomOut = false;
}

void RoomOut::TriggerLeave(Collider& other) {
  GameMaster* gm = GameMaster::instance();
  if (gm && other.object().CompareTag("Player")) gm->roomOut = true;
}

}  // namespace nocta
