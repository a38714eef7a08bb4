#pragma once
// The weighing scale: while the player or a zombie head stands on its
// plate (the trigger volume on this object), a shelf is moved aside.
//
// Every move first completes every running tween of the game, so a slide
// under way jumps to its end before the next one starts. The first
// qualifying body to step off moves the shelf back even with another still
// on the plate, which moves it out again in the next physics step.
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class WeightMeter : public Component {
  NOCTA_COMPONENT(WeightMeter)
 public:
  void TriggerStay(Collider& other) override;
  void TriggerLeave(Collider& other) override;

  // The shelf is out.
  bool Opend = false;
  Handle<Object> GimickShelf;
  // 0 slides the shelf along local z, 1 turns it; other values move
  // nothing.
  int custum = 0;
};

}  // namespace nocta
