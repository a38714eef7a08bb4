/*
 * Turns a captured pointer into a click: PointerDown claims one pointer id, Drag refreshes whether
 * it is inside, PointerUp lets go and calls Press, and Tint reads the same state.
 */
#include "engine/ui/Button.h"

#include "engine/ui/UiSystem.h"

namespace nocta {

void Button::Describe(TypeBuilder<Button>& t) {
  t.field("interactable", &Button::interactable)
      .field("onClick", &Button::onClick)
      .field("pressedColor", &Button::pressedColor)
      .op("Press", &Button::Press);
}

void Button::Press() {
  if (!interactable || !isActiveAndEnabled()) return;
  // Copy: a call may destroy this button.
  auto calls = onClick;
  for (auto& b : calls) b.Invoke();
}

// Forgets the held pointer, so its later release no longer matches and cannot click.
void Button::Disabled() { pointer_ = -1; }

bool Button::isHovered() const {
  return interactable && service<UiSystem>().hovered() == &object();
}

Color Button::Tint() const {
  if (isPressed()) return pressedColor;
  if (!isHovered()) return {1, 1, 1, 1};
  const Color& p = pressedColor;
  // The midpoint of white and pressedColor: a channel of 0.75 gives 0.875.
  return {(1 + p.r) * 0.5f, (1 + p.g) * 0.5f, (1 + p.b) * 0.5f, (1 + p.a) * 0.5f};
}

bool Button::Inside(Vec2 screen) const {
  return service<UiSystem>().ScreenRect(object()).Contains(screen);
}

void Button::PointerDown(const PointerEvent& e) {
  if (pointer_ >= 0 || !interactable) return;
  pointer_ = e.pointerId;
  inside_ = true;
}

void Button::Drag(const PointerEvent& e) {
  if (e.pointerId == pointer_) inside_ = Inside(e.position);
}

void Button::PointerUp(const PointerEvent& e) {
  if (e.pointerId != pointer_) return;
  pointer_ = -1;
  // Last, with pointer_ already cleared, because a bound call may destroy this button.
  if (Inside(e.position)) Press();
}

}  // namespace nocta
