#pragma once
// The head on the bathroom's mirror: while the player or a zombie head is
// inside its trigger volume (on this object) it turns or slides aside and
// shows what lies behind it. Only the player leaving moves it back: a
// zombie head taken away leaves it aside.
//
// Every move first completes every running tween of the game.
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class MirrerHead : public Component {
  NOCTA_COMPONENT(MirrerHead)
 public:
  void TriggerStay(Collider& other) override;
  void TriggerLeave(Collider& other) override;

  // The head is aside.
  bool Opend = false;
  Handle<Object> gimicHead;
  // 0 slides the head along local x, 1 turns it; other values move nothing.
  int custum = 0;
};

}  // namespace nocta
