#pragma once
// A key lying in the world: the player walking into its trigger collects it,
// which unlocks the DoorScript on `Door`, and the key is gone.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class KeyScript : public Component {
  NOCTA_COMPONENT(KeyScript)
 public:
  void GetKey();
  void TriggerEnter(Collider& other) override;

  std::string PlayerTag = "Player";
  Handle<Object> Door;
};

}  // namespace nocta
