#pragma once
// The focus ray: every second physics step a thin sphere is cast from this
// object (at the player's eye) along the camera's view; what it finds
// within 2 units decides the action buttons. Walls, floors, the hunter and
// layers 0 and 15 end the focus; layers 2, 10 and 16 are transparent.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class Collider;
class PlayerManager;

class PlayerSearch : public Component {
  NOCTA_COMPONENT(PlayerSearch)
 public:
  static PlayerSearch* instance() { return instance_.get(); }

  static constexpr float kRadius = 0.05f;
  static constexpr int kDoorLayer = 17;

  void RaySet();
  void DoorOpenReset();

  void Created() override { instance_ = this; }
  void FixedUpdate() override;

  Handle<PlayerManager> pM;
  // Every layer but 2, 10 and 16.
  int32_t layerMask = -66565;
  int distance = 2;
  bool focus = false;
  Handle<Collider> oldcol;
  int step = 0;
  // The last ray cast: origin and direction.
  Vec3 rayOrigin, rayDirection;

 private:
  void LoseFocus();
  static bool EndsFocus(int layer);
  static inline Handle<PlayerSearch> instance_;
};

}  // namespace nocta
