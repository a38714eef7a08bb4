#include "game/flow/OniRoll.h"

#include "engine/core/Object.h"

namespace nocta {

void OniRoll::Describe(TypeBuilder<OniRoll>& t) {
  t.field("animator", &OniRoll::animator).op("SetPose", &OniRoll::SetPose);
}

namespace {
void SetLayerBelow(Object& o, int layer) {
  for (auto& c : o.children()) {
    c->SetLayer(layer);
    SetLayerBelow(*c, layer);
  }
}
}  // namespace

void OniRoll::Created() { SetLayerBelow(object(), object().layer()); }

void OniRoll::SetPose() {
  if (!animator) return;
  animator->transform().SetLocalPosition({0, 0, 0});
  animator->SetTrigger("isIdle");
}

void OniRoll::FixedUpdate() {
  if (animator && animator->isActiveAndEnabled()) transform().Rotate(Vec3::Up(), 0.6f, true);
}

}  // namespace nocta
