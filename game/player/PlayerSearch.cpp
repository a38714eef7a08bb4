#include "game/player/PlayerSearch.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/player/PlayerItems.h"
#include "game/player/PlayerManager.h"

namespace nocta {

void PlayerSearch::Describe(TypeBuilder<PlayerSearch>& t) {
  t.field("pM", &PlayerSearch::pM)
      .field("layerMask", &PlayerSearch::layerMask)
      .field("distance", &PlayerSearch::distance)
      .field("focus", &PlayerSearch::focus)
      .field("step", &PlayerSearch::step)
      .op("RaySet", &PlayerSearch::RaySet)
      .op("DoorOpenReset", &PlayerSearch::DoorOpenReset);
}

void PlayerSearch::FixedUpdate() {
  // Every second physics step: 1, 2 (cast), 1, 2 (cast) ...
  if (++step % 2 == 0) {
    RaySet();
    step = 0;
  }
}

bool PlayerSearch::EndsFocus(int layer) {
  // Walls, floors, the default layer, layer 15 and the hunter's body.
  return layer == 8 || layer == 9 || layer == 0 || layer == 15 || layer == 12;
}

void PlayerSearch::RaySet() {
  rayOrigin = transform().position();
  rayDirection = pM->camera->transform().forward();
  RaycastHit hit;
  bool found =
      service<Physics>().SphereCast(rayOrigin, kRadius, rayDirection, static_cast<float>(distance),
                                    static_cast<uint32_t>(layerMask), &hit);
  if (!found || !hit.collider) {
    if (focus) Log::Info("その5");
    LoseFocus();
    return;
  }
  const int layer = hit.collider->object().layer();
  if (EndsFocus(layer)) {
    if (focus) Log::Info("その2");
    LoseFocus();
    return;
  }
  if (oldcol == hit.collider) return;  // the same target: nothing to redo
  // Passing straight from a door to something else clears the door's
  // buttons; other targets' buttons stay until the focus is next lost.
  if (Collider* old = oldcol.get(); old && old->object().layer() == kDoorLayer) DoorOpenReset();
  if (Log::enabled()) Log::Info("その3" + std::to_string(layer));  // no text built in play
  pM->pI->SetFocus(hit.collider, true);
  focus = true;
  oldcol = hit.collider;
}

void PlayerSearch::LoseFocus() {
  if (!focus) return;
  pM->pI->OffFocus();
  focus = false;
  oldcol = nullptr;
}

void PlayerSearch::DoorOpenReset() {
  Log::Info("その6");
  pM->pI->OffFocus();
  focus = false;
  oldcol = nullptr;
}

}  // namespace nocta
