#include "game/enemy/EnemyMove.h"

namespace nocta {

void EnemyMove::Describe(TypeBuilder<EnemyMove>&) {}

}  // namespace nocta
