#pragma once
// The toy rabbit on the living-room floor. The player bumping into it sets
// off the security buzzer (unless it is still sounding), sends the hunter
// to where the toy lies and brings the buzzer notice to the phone. Every
// bump repeats the lure.
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "game/enemy/EnemyState.h"

namespace nocta {

class BunnyMini : public Component {
  NOCTA_COMPONENT(BunnyMini)
 public:
  void CollisionBegin(const Collision& c) override;

  EnemyState state = EnemyState::Walk;  // kept for the scene; nothing reads it
};

}  // namespace nocta
