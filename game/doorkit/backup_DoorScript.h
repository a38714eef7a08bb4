#pragma once
// The kit's second door class, alike in every way to DoorScript (scenes made
// with either keep working). Behaviour in DoorKitDoor.
#include "game/doorkit/DoorKitDoor.h"

namespace nocta {

class backup_DoorScript : public DoorKitDoor {
  NOCTA_COMPONENT(backup_DoorScript)
};

}  // namespace nocta
