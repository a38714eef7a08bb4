#include "game/player/CameraRoll.h"

#include "engine/core/Object.h"

namespace nocta {

void CameraRoll::Describe(TypeBuilder<CameraRoll>&) {}

void CameraRoll::FixedUpdate() { transform().Rotate(Vec3::Up(), kDegreesPerStep, true); }

}  // namespace nocta
