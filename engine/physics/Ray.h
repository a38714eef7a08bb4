#pragma once
// A half-line: an origin and a unit direction.
#include "engine/core/Math.h"

namespace nocta {

struct Ray {
  Vec3 origin;
  Vec3 direction = Vec3::Forward();  // unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace nocta
