#pragma once
// A zone of the phone's screen (a trigger RectCollider on the same object)
// that removes the banners reaching it: any 2D collider tagged "PushesUI"
// that comes to overlap it is destroyed with its object.
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/RectCollider.h"

namespace nocta {

class PushesDelete : public Component, public RectTriggerHandler {
  NOCTA_COMPONENT(PushesDelete)
 public:
  void TriggerEnter2D(RectCollider& other) override;
};

}  // namespace nocta
