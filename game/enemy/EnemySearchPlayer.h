#pragma once
// The hunter's vision: a trigger volume ahead of its eyes. A player in the
// volume with a clear line from the eyes (nothing on "Wall", "Floor" or
// "PlayerGard" between them) starts a chase, unless one is already on.
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "game/enemy/EnemyState.h"

namespace nocta {

class EnemyMove;

class EnemySearchPlayer : public Component {
  NOCTA_COMPONENT(EnemySearchPlayer)
 public:
  void Created() override;
  // Runs every physics step for each collider in the volume.
  void TriggerStay(Collider& other) override;

  // The layer of the player's body, the one thing the volume meets.
  static constexpr int kPlayerLayer = 2;

  // The hunter's state as copied at the last clear sight.
  EnemyState state = EnemyState::Walk;

 private:
  EnemyMove* Hunter() const;
  int layers_[3] = {-1, -1, -1};  // "Wall", "Floor", "PlayerGard"
};

}  // namespace nocta
