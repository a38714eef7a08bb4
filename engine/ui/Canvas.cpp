#include "engine/ui/Canvas.h"

#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

namespace nocta {

void Canvas::Describe(TypeBuilder<Canvas>& t) { t.field("sortOrder", &Canvas::sortOrder); }

void Canvas::Created() { UiLayout::Walk(*this, service<UiSystem>().screen(), nullptr); }

void Canvas::Enabled() {
  UiSystem& ui = service<UiSystem>();
  UiLayout::Walk(*this, ui.screen(), nullptr);
  ui.AddCanvas(*this);
}

void Canvas::Disabled() { service<UiSystem>().RemoveCanvas(*this); }

}  // namespace nocta
