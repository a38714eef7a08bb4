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
  // The volume only ever looks for the player. On a layer that meets the
  // player's alone, the house and the other hunters are never tested
  // against it: a hunter's sight costs the same wherever it stands.
  int sight = Content::LayerNumber("Sight");
  Physics* physics = ServicesOf(*this).Find<Physics>();
  if (sight < 0 || !physics) return;
  object().SetLayer(sight);
  for (int l = 0; l < 32; ++l)
    if (l != kPlayerLayer && !physics->GetIgnoreLayerCollision(sight, l))
      physics->IgnoreLayerCollision(sight, l);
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
