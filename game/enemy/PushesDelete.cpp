#include "game/enemy/PushesDelete.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace nocta {

void PushesDelete::Describe(TypeBuilder<PushesDelete>&) {}

void PushesDelete::TriggerEnter2D(RectCollider& other) {
  if (other.object().CompareTag("PushesUI")) object().world().Destroy(&other.object());
}

}  // namespace nocta
