#pragma once
// The kit's door, the one a KeyScript unlocks. Behaviour in DoorKitDoor.
#include "game/doorkit/DoorKitDoor.h"

namespace nocta {

class DoorScript : public DoorKitDoor {
  NOCTA_COMPONENT(DoorScript)
};

}  // namespace nocta
