#include "game/player/CursorHit.h"

#include "engine/core/Object.h"

namespace nocta {

void CursorHit::Describe(TypeBuilder<CursorHit>& t) { t.field("headLook", &CursorHit::headLook); }

void CursorHit::LateUpdate() {
  if (HeadLookController* look = headLook.get()) look->target = transform().position();
}

}  // namespace nocta
