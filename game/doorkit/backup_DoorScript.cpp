#include "game/doorkit/backup_DoorScript.h"

namespace nocta {

void backup_DoorScript::Describe(TypeBuilder<backup_DoorScript>& t) { DescribeDoor(t); }

}  // namespace nocta
