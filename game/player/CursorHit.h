#pragma once
// The point the hunter's head follows: after all per-frame work it hands
// its world position to the head-aim component the hunter gave it.
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "game/enemy/HeadLookController.h"

namespace nocta {

class CursorHit : public Component {
  NOCTA_COMPONENT(CursorHit)
 public:
  void LateUpdate() override;

  // The hunter's head aim; empty until the hunter hands it over.
  Handle<HeadLookController> headLook;
};

}  // namespace nocta
