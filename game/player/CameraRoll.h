#pragma once
// Turns its object steadily about its own vertical axis: one degree per
// physics step, so the speed follows the physics rate, not the frame rate.
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class CameraRoll : public Component {
  NOCTA_COMPONENT(CameraRoll)
 public:
  static constexpr float kDegreesPerStep = 1;
  void FixedUpdate() override;
};

}  // namespace nocta
