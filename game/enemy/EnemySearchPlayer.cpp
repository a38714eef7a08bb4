#include "game/enemy/EnemySearchPlayer.h"

#include "engine/core/Content.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/enemy/EnemyMove.h"
#include "game/flow/GameMaster.h"

namespace nocta {

void EnemySearchPlayer::Describe(TypeBuilder<EnemySearchPlayer>& t) {
  t.field("state", &EnemySearchPlayer::state);
}

void EnemySearchPlayer::Created() {
  layers_[0] = Content::LayerNumber("Wall");
  layers_[1] = Content::LayerNumber("Floor");
  layers_[2] = Content::LayerNumber("PlayerGard");
}

EnemyMove* EnemySearchPlayer::Hunter() const {
  // The hunter that carries these eyes; the current one if they stand apart.
  for (Object* o = &object(); o; o = o->parent())
    if (auto* h = o->GetComponent<EnemyMove>()) return h;
  return EnemyMove::instance();
}

void EnemySearchPlayer::TriggerStay(Collider& other) {
  GameMaster* gm = GameMaster::instance();
  if ((gm && gm->fin) || !other.object().CompareTag("Player") || state == EnemyState::Attack)
    return;
  const Vec3 up{0, 1, 0};
  Vec3 eye = transform().position() + up;
  Vec3 seen = other.object().transform().position() + up;
  // Any collider on the layers hides the player, a trigger too: a screen
  // that the player walks through (the start room's doorway) still hides.
  Physics& physics = service<Physics>();
  for (int layer : layers_)
    if (layer >= 0 && physics.Linecast(eye, seen, LayerBit(layer), nullptr, QueryTriggers::kHit))
      return;
  EnemyMove* hunter = Hunter();
  if (!hunter) return;
  state = hunter->state;
  if (state == EnemyState::Chase) return;
  hunter->SetState("chase", &other.object());
}

}  // namespace nocta
