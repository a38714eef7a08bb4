#include "engine/physics/CapsuleCollider.h"

namespace nocta {

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
  DescribeCollider(t);
  t.field("radius", &CapsuleCollider::radius).field("height", &CapsuleCollider::height);
}

}  // namespace nocta
