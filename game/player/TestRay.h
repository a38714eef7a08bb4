#pragma once
// A tap-to-focus variant of the focus ray, for trying out focus targets:
// on every second physics step, if the primary pointer (the mouse, or the
// first touch) went down in this frame and the first touch is not on the
// user interface, a thin sphere is cast from the camera through the tapped
// point; what it finds within 2 units gets the focus as with the centre-of-
// view ray. Walls, floors and layers 0 and 5 end the focus; layers 2, 10
// and 16 are transparent. A tap in a frame without a ray step is ignored.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/Ray.h"

namespace nocta {

class Collider;
class PlayerManager;

class TestRay : public Component {
  NOCTA_COMPONENT(TestRay)
 public:
  static constexpr float kRadius = 0.05f;
  static constexpr int kDoorLayer = 17;

  void RaySet();
  void DoorOpenReset();

  void FixedUpdate() override;

  Handle<PlayerManager> pM;
  bool focus = false;
  Handle<Collider> oldcol;
  // The last ray cast.
  Ray ray;
  int distance = 2;
  // Every layer but 2, 10 and 16.
  int32_t layerMask = -66565;
  int step = 0;

 private:
  void LoseFocus();
  static bool EndsFocus(int layer);
};

}  // namespace nocta
