#pragma once
// A filled rectangle widget: colour with alpha, optional rounded corners and
// outline. `catchesTouches` makes it a target of pointer routing.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class Image : public Component {
  NOCTA_COMPONENT(Image)
 public:
  Color color{1, 1, 1, 1};
  float cornerRadius = 0;
  float outline = 0;
  Color outlineColor{0, 0, 0, 1};
  bool catchesTouches = true;
};

}  // namespace nocta
