#include "engine/ui/Button.h"

namespace nocta {

void Button::Describe(TypeBuilder<Button>& t) {
  t.field("interactable", &Button::interactable).field("onClick", &Button::onClick).op("Press", &Button::Press);
}

void Button::Press() {
  if (!interactable || !isActiveAndEnabled()) return;
  // Copy: a call may destroy this button.
  auto calls = onClick;
  for (auto& b : calls) b.Invoke();
}

}  // namespace nocta
