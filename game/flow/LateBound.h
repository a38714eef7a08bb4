#pragma once
// Reaching components of the house that are built in later steps (the
// player controller, the phone notifications, the doors, the advert
// service). Until such a class exists its calls are skipped; as each class
// arrives, its callers switch to its instance slot or a typed reference.
#include <string_view>

namespace nocta {

class Component;
class Object;
class World;

// The first active and enabled component whose class has that name.
Component* LiveComponentNamed(const World& world, std::string_view typeName);
// The component of that class on `o`, if any.
Component* ComponentNamed(Object* o, std::string_view typeName);
// Calls go through CallIfDeclared (engine/core/Call.h): made when the
// component exists and declares the operation, skipped otherwise.

}  // namespace nocta
