#pragma once
// The point the hunter's head follows: after all per-frame work it hands
// its world position to the head-aim component the hunter gave it.
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class CursorHit : public Component {
  NOCTA_COMPONENT(CursorHit)
 public:
  void LateUpdate() override;

  // The hunter's head-aim component (its `target` point is written); empty
  // until the hunter hands it over.
  Handle<Component> headLook;
};

}  // namespace nocta
