#include "game/player/KeyboardMove.h"

#include <cmath>

#include "engine/core/Input.h"
#include "game/flow/Liine.h"

namespace nocta {

void KeyboardMove::Describe(TypeBuilder<KeyboardMove>& t) {
  t.field("letters", &KeyboardMove::letters);
}

void KeyboardMove::Update() {
  Input& in = service<Input>();
  if (in.KeyDown("tab")) in.pointerCaptured = !in.pointerCaptured;
  auto held = [&](const char* letter, const char* arrow) {
    return (letters && in.KeyHeld(letter)) || in.KeyHeld(arrow);
  };
  float x = (held("d", "right") ? 1.0f : 0.0f) - (held("a", "left") ? 1.0f : 0.0f);
  float y = (held("w", "up") ? 1.0f : 0.0f) - (held("s", "down") ? 1.0f : 0.0f);
  float px = in.axes().Get("pad leftx"), py = in.axes().Get("pad lefty");
  if (std::fabs(px) > std::fabs(x)) x = px;
  if (std::fabs(py) > std::fabs(y)) y = py;
  // Behind the intro the player stands, as a touch cannot reach the stick.
  if (Liine::Showing(*this)) x = y = 0;
  bool active = x != 0 || y != 0;
  if (active || driving_) {
    in.axes().Set("Horizontal", x);
    in.axes().Set("Vertical", y);
  }
  driving_ = active;
}

void KeyboardMove::Disabled() {
  if (!driving_) return;
  Input& in = service<Input>();
  in.axes().Set("Horizontal", 0);
  in.axes().Set("Vertical", 0);
  driving_ = false;
}

}  // namespace nocta
