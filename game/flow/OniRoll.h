#pragma once
// The hunter model of the game-over screen: it strikes its idle pose and
// turns slowly on the spot while the screen is up.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class OniRoll : public Component {
  NOCTA_COMPONENT(OniRoll)
 public:
  // Only the game-over camera draws the figure, by its layer: every part of
  // the model under it takes that layer too.
  void Created() override;
  // Puts the model at its holder's origin in the idle pose.
  void SetPose();
  // 0.6 degrees about the local vertical each physics step.
  void FixedUpdate() override;

  Handle<Animator> animator;
};

}  // namespace nocta
