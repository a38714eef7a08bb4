#pragma once
// A gate in a doorway that the hunter's body (layer 12) walks through. The
// start-room gate (`home`) stops the hunter at the start room's door and
// makes it look in, switching the alarm on or off by where the player is; it
// then rests for 7 s (door open 4 s, closed 3 s more). Any other gate opens
// its closed door as the hunter passes, and at a closet finds the player
// hiding inside. The start-room gate stands the hunter at `standAt` (the
// gate itself when unset): far enough back that its figure, knife and all,
// stays on its own side of the leaf once the door shuts during its look-in.
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "game/enemy/EnemyState.h"

namespace nocta {

class BoxCollider;
class ClosetsInP;
class MyDoor;

class EnemyTrigger : public Component {
  NOCTA_COMPONENT(EnemyTrigger)
 public:
  static constexpr int kHunterLayer = 12;
  static constexpr float kDoorOpenSeconds = 4, kRestSeconds = 3;

  void Created() override;
  // Runs every physics step for each collider in the gate.
  void TriggerStay(Collider& other) override;

  Handle<MyDoor> mydoor;
  bool home = false;
  Handle<ClosetsInP> closetsInP;
  Handle<Object> standAt;
  // The hunter's state as the start-room gate last copied it.
  EnemyState state = EnemyState::Walk;

 private:
  void _SetEnemyState_View();
  Routine CloseDoor();
  Routine CheckEnemyState();
  bool DoorOpen() const;
  void ToggleDoor();

  Handle<BoxCollider> box_;
};

}  // namespace nocta
