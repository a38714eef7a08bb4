#pragma once
// A tap-to-focus variant of the focus ray, for trying out focus targets:
// on every second physics step, if the primary pointer (the mouse, or the
// first touch) went down since the last such step, and neither the first
// touch nor the pointer that pressed is on the user interface, a thin
// sphere is cast from the camera through the pressed point; what it finds
// within 2 units gets the focus as with the centre-of-view ray. Walls,
// floors and layers 0 and 5 end the focus; layers 2, 10 and 16 are
// transparent. The look area is not interface here: it lies over the view
// only to turn drags into looks. A tap in a frame without a ray step waits
// for the next one, so that at any frame rate every tap is cast once, not
// only those that happen to meet a ray step.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/Ray.h"

namespace nocta {

class Collider;
class PlayerManager;
struct Pointer;

class TestRay : public Component {
  NOCTA_COMPONENT(TestRay)
 public:
  static constexpr float kRadius = 0.05f;
  static constexpr int kDoorLayer = 17;

  void RaySet();
  void DoorOpenReset();

  void FixedUpdate() override;
  // Keeps a press that no ray step of its frame has cast.
  void Update() override;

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
  bool OnInterface(const Pointer& press) const;

  bool pressWaiting_ = false;
  Vec2 pressAt_;
  uint64_t castFrame_ = UINT64_MAX;  // the frame of the last press cast
};

}  // namespace nocta
