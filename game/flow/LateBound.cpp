#include "game/flow/LateBound.h"

#include "engine/Engine.h"
#include "engine/core/Call.h"

namespace nocta {

Component* LiveComponentNamed(std::string_view typeName) {
  Component* found = nullptr;
  Engine::Get().world().ForEachObject([&](Object& o) {
    if (found || !o.activeInHierarchy()) return;
    for (auto& c : o.components())
      if (c->type().name == typeName && c->isActiveAndEnabled()) {
        found = c.get();
        return;
      }
  });
  return found;
}

Component* ComponentNamed(Object* o, std::string_view typeName) {
  if (!o) return nullptr;
  for (auto& c : o->components())
    if (c->type().name == typeName) return c.get();
  return nullptr;
}

std::optional<Json> CallLate(Component* c, std::string_view operation, const std::vector<Json>& args) {
  return CallIfDeclared(c, operation, args);
}

}  // namespace nocta
