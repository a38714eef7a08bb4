#pragma once
// A sphere collider; a non-uniform scale takes its largest axis.
#include "engine/core/TypeInfo.h"
#include "engine/physics/Collider.h"

namespace nocta {

class SphereCollider : public Collider {
  NOCTA_COMPONENT(SphereCollider)
 public:
  float radius = 0.5f;
  ColliderShape shape() const override {
    return {ColliderShape::Kind::kSphere, center, {radius, 0, 0}};
  }
};

}  // namespace nocta
