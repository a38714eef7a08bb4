#include "game/player/CursorHit.h"

#include "engine/core/Call.h"
#include "engine/core/Object.h"

namespace nocta {

void CursorHit::Describe(TypeBuilder<CursorHit>&) {}

void CursorHit::LateUpdate() {
  Component* look = headLook.get();
  if (!look) return;
  // Written through the head-aim component's declared field, so any aim
  // component with a `target` point can follow the player.
  if (const FieldInfo* f = look->type().Field("target")) {
    WorldResolver r(object().world(), "CursorHit");
    f->read(*look, Codec<Vec3>::Write(transform().position()), r);
  }
}

}  // namespace nocta
