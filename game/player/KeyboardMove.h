#pragma once
// Desktop and controller walking: WASD or the arrow keys, and a game
// controller's left stick, write the movement axes "Horizontal" and
// "Vertical" while they are used, and 0 once when they are let go, so the
// on-screen stick keeps the axes the rest of the time; while the intro
// chat is up they do not walk. Tab captures the mouse pointer for looking
// around (and releases it again). A room that gives the letter keys to
// something else walks by the arrows alone.
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class KeyboardMove : public Component {
  NOCTA_COMPONENT(KeyboardMove)
 public:
  void Update() override;
  void Disabled() override;

  bool letters = true;  // WASD walk as well as the arrows

 private:
  bool driving_ = false;
};

}  // namespace nocta
