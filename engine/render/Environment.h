#pragma once
// The scene's light that comes from nowhere in particular, and its fog.
// The first active one found is used; without one the defaults below hold.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class Environment : public Component {
  NOCTA_COMPONENT(Environment)
 public:
  Color ambientColor{0.08f, 0.08f, 0.11f, 1};
  bool fog = false;
  Color fogColor{0.05f, 0.06f, 0.09f, 1};
  float fogStart = 2;  // metres from the camera where fog begins
  float fogEnd = 25;   // and where it hides everything
};

}  // namespace nocta
