#pragma once
// An upright capsule: `height` end to end along the object's local y axis
// (at least twice the radius), `radius` scaled by the larger of the x and z
// scales.
#include "engine/core/TypeInfo.h"
#include "engine/physics/Collider.h"

namespace nocta {

class CapsuleCollider : public Collider {
  NOCTA_COMPONENT(CapsuleCollider)
 public:
  float radius = 0.5f;
  float height = 2;
  ColliderShape shape() const override {
    return {ColliderShape::Kind::kCapsule, center, {radius, height, 0}};
  }
};

}  // namespace nocta
