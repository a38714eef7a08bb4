#pragma once
// One notification banner on the phone. Once before its first frame it
// slides from where its template puts it to its resting place, 240 units
// below the spawner's origin. A tap dismisses it with the click; dragged,
// it follows the finger up and down, so a flick up carries it into the
// phone's delete zone (PushesDelete), and let go elsewhere it slides back.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerHandler.h"

namespace nocta {

class Pushes : public Component, public PointerHandler {
  NOCTA_COMPONENT(Pushes)
 public:
  // Removes this banner (hidden at once, gone at the end of the frame) and
  // plays the click.
  void OnRigidbody();

  void Started() override;
  void PointerDown(const PointerEvent& e) override;
  void Drag(const PointerEvent& e) override;
  void PointerUp(const PointerEvent& e) override;

  static constexpr Vec3 kRest{0, -240, 0};
  static constexpr float kSlideSeconds = 0.5f;
  // Pixels a press may wander and still count as a tap.
  static constexpr float kTapSlop = 12;

 private:
  void SlideToRest();

  Handle<Tween> slide_;
  int pointer_ = -1;  // the pointer holding the banner, or -1
  bool dragged_ = false;
};

}  // namespace nocta
