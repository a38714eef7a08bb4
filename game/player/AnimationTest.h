#pragma once
// Plays a character's animations from the keyboard: A idle, S walk, D view,
// F attack, G sad. Keys pressed in the same frame set their triggers in
// that order.
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class Animator;

class AnimationTest : public Component {
  NOCTA_COMPONENT(AnimationTest)
 public:
  void Update() override;

  Handle<Animator> animator;
};

}  // namespace nocta
