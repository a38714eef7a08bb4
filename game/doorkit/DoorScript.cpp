#include "game/doorkit/DoorScript.h"

namespace nocta {

void DoorScript::Describe(TypeBuilder<DoorScript>& t) { DescribeDoor(t); }

}  // namespace nocta
