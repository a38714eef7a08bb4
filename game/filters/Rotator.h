#pragma once
// Turns its object a little every frame about its own axes, by angles that
// wander smoothly with noise over the time since the scene was loaded: up
// to `speed` degrees a second about each axis, changing at `freq`.
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta::WaterColorFilterSystem {

class Rotator : public Component {
  NOCTA_COMPONENT(Rotator)
 public:
  float speed = 1;
  float freq = 1;

  // 2 × (two-dimensional gradient noise at x, y, in 0 ... 1) − 1.
  static float Noise(float x, float y);

  void Update() override;
};

}  // namespace nocta::WaterColorFilterSystem
