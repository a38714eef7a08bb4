#include "engine/physics/BoxCollider.h"

namespace nocta {

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
  DescribeCollider(t);
  t.field("size", &BoxCollider::size);
}

}  // namespace nocta
