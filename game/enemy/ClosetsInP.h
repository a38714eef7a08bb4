#pragma once
// A closet's inside: whether the player hides in it, and their object.
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class ClosetsInP : public Component {
  NOCTA_COMPONENT(ClosetsInP)
 public:
  bool CheckClosetInP() const { return inPlayer; }
  Object* ClosetInPtransfom() const { return ptransfrom.get(); }

  void TriggerEnter(Collider& other) override;
  void TriggerLeave(Collider& other) override;

  bool inPlayer = false;
  Handle<Object> ptransfrom;
};

}  // namespace nocta
