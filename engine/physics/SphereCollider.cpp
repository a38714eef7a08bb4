#include "engine/physics/SphereCollider.h"

namespace nocta {

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
  DescribeCollider(t);
  t.field("radius", &SphereCollider::radius);
}

}  // namespace nocta
