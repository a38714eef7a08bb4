#include "engine/render/Light.h"

namespace nocta {

void Light::Describe(TypeBuilder<Light>& t) {
  t.field("kind", &Light::type)
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("range", &Light::range);
}

float Light::Falloff(float d, float range) {
  // Inverse square softened near the light, windowed so it reaches exactly
  // zero at the range: no visible edge, and lights can be skipped beyond it.
  if (range <= 0 || d >= range) return 0;
  float x = d / range;
  float window = 1 - x * x * x * x;
  return window * window / (1 + 25 * x * x);
}

}  // namespace nocta
