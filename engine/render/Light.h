#pragma once
// A light. A directional light shines along its object's forward (+z) from
// infinitely far, evenly everywhere; a point light shines from its object's
// position and fades smoothly to nothing at `range` metres. Each mesh is
// lit by the point lights nearest to its bounds among those whose range
// reaches them, at most kMaxPointLights: a house lit by dozens of lamps
// costs each pixel no more than four.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/NamedEnum.h"

namespace nocta {

enum class LightType { kDirectional, kPoint };

class Light : public Component {
  NOCTA_COMPONENT(Light)
 public:
  static constexpr int kMaxPointLights = 4;

  LightType type = LightType::kPoint;
  Color color{1, 1, 1, 1};
  float intensity = 1;
  float range = 5;

  // How much of the light reaches `distance` metres (1 near the light, 0
  // at and past the range); shaders use the same curve.
  static float Falloff(float distance, float range);
};

}  // namespace nocta

NOCTA_NAMED_ENUM(nocta::LightType, "directional", "point")
