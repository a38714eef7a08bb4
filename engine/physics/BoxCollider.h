#pragma once
// A box collider: `size` along the object's local axes, centred on `center`.
#include "engine/core/TypeInfo.h"
#include "engine/physics/Collider.h"

namespace nocta {

class BoxCollider : public Collider {
  NOCTA_COMPONENT(BoxCollider)
 public:
  Vec3 size = Vec3::One();
  ColliderShape shape() const override { return {ColliderShape::Kind::kBox, center, size}; }
};

}  // namespace nocta
