#include "game/enemy/EnemySetdst.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "game/enemy/EnemyMove.h"

namespace nocta {

void EnemySetdst::Describe(TypeBuilder<EnemySetdst>& t) {
  t.field("target", &EnemySetdst::target)
      .field("dst", &EnemySetdst::dst)
      .field("startPosition", &EnemySetdst::startPosition)
      .field("destination", &EnemySetdst::destination)
      .op("RondomDestination", &EnemySetdst::RondomDestination)
      .op("GetDestination", &EnemySetdst::GetDestination);
}

void EnemySetdst::RondomDestination() {
  EnemyMove* hunter = EnemyMove::instance();
  const int count = static_cast<int>(target.size());
  // The alarm opens the whole house; otherwise only the first two points.
  // A list shorter than that never yields an index past its end.
  int n = hunter && hunter->pushMesage ? count : std::min(3, count);
  if (n < 2) return;
  dst = Random::Range(1, n);
  if (Object* p = target[dst].get()) destination = p->transform().position();
}

}  // namespace nocta
