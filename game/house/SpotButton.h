#pragma once
// Shows a puzzle spot's own action button while the focus ray rests on the
// spot, and hides it when the focus leaves: the shelf (slot 7), the rabbit
// (8), the companion (10) and the flower box (11), whose buttons the focus
// ray itself never shows. A finished spot ("GimicFin") offers no button.
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class SpotButton : public Component {
  NOCTA_COMPONENT(SpotButton)
 public:
  // Follows the focus after the frame's physics steps, where the ray runs.
  void Update() override;
  void Disabled() override;

  // 7, 8, 10 or 11; any other slot shows nothing.
  int slot = 0;

 private:
  bool InFocus() const;
  void Show(bool on);

  bool shown_ = false;
};

}  // namespace nocta
