#pragma once
// Reaching components of the house that are built in later steps (the
// player controller, the phone notifications, the doors, the advert
// service). Until such a class exists its calls are skipped; as each class
// arrives, its callers switch to its instance slot or a typed reference.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Codec.h"

namespace nocta {

class Component;
class Object;

// The first active and enabled component whose class has that name.
Component* LiveComponentNamed(std::string_view typeName);
// The component of that class on `o`, if any.
Component* ComponentNamed(Object* o, std::string_view typeName);
// Calls the operation when the component exists and declares it.
std::optional<Json> CallLate(Component* c, std::string_view operation, const std::vector<Json>& args = {});

}  // namespace nocta
