#include "engine/ui/Canvas.h"

#include "engine/Engine.h"
#include "engine/ui/UiLayout.h"

namespace nocta {

void Canvas::Describe(TypeBuilder<Canvas>& t) { t.field("sortOrder", &Canvas::sortOrder); }

void Canvas::Created() {
  if (Engine::Exists()) UiLayout::Walk(*this, Engine::Get().ui().screenSize(), nullptr);
}

void Canvas::Enabled() {
  if (!Engine::Exists()) return;
  UiSystem& ui = Engine::Get().ui();
  UiLayout::Walk(*this, ui.screenSize(), nullptr);
  ui.AddCanvas(*this);
}

void Canvas::Disabled() {
  if (Engine::Exists()) Engine::Get().ui().RemoveCanvas(*this);
}

}  // namespace nocta
