/*
 * Binds each ambient and fog setting to its name in the type description; it holds no other logic.
 */
#include "engine/render/Environment.h"

namespace nocta {

void Environment::Describe(TypeBuilder<Environment>& t) {
  t.field("ambientColor", &Environment::ambientColor)
      .field("fog", &Environment::fog)
      .field("fogColor", &Environment::fogColor)
      .field("fogStart", &Environment::fogStart)
      .field("fogEnd", &Environment::fogEnd);
}

}  // namespace nocta
