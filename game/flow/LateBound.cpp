#include "game/flow/LateBound.h"

#include "engine/core/World.h"

namespace nocta {

Component* LiveComponentNamed(const World& world, std::string_view typeName) {
  Component* found = nullptr;
  world.ForEachObject([&](Object& o) {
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

}  // namespace nocta
