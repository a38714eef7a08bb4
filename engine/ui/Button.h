#pragma once
// A button: a press runs the calls bound to it in the scene file, in order.
// A pointer press on the button clicks it when released inside the
// button's rectangle; sliding off before the release cancels it. While
// held with the pointer inside, the button looks pressed: the drawing
// multiplies the colour of the Image on its object by `pressedColor`; under
// a resting mouse it looks hovered, tinted halfway to the pressed colour.
#include <vector>

#include "engine/core/Call.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/PointerHandler.h"

namespace nocta {

class Button : public Component, public PointerHandler {
  NOCTA_COMPONENT(Button)
 public:
  // Runs the bound calls if the button is interactable, active and enabled.
  void Press();
  // Held by a pointer that is still inside.
  bool isPressed() const { return pointer_ >= 0 && inside_; }
  // Interactable, with the mouse resting on it (UiSystem::hovered).
  bool isHovered() const;
  // What the drawing multiplies its Image's colour by now.
  Color Tint() const;

  void Disabled() override;
  void PointerDown(const PointerEvent& e) override;
  void Drag(const PointerEvent& e) override;
  void PointerUp(const PointerEvent& e) override;

  bool interactable = true;
  std::vector<Binding> onClick;
  Color pressedColor{0.75f, 0.75f, 0.75f, 1};

 private:
  bool Inside(Vec2 screen) const;

  int pointer_ = -1;  // the pointer holding the button (the first one), or -1
  bool inside_ = false;
};

}  // namespace nocta
