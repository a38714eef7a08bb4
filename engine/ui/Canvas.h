#pragma once
// A screen-space canvas: its widgets (the object's descendants) are drawn
// and receive touches only while the canvas component is enabled and its
// object active. Higher sort orders draw on top.
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class Canvas : public Component {
  NOCTA_COMPONENT(Canvas)
 public:
  int sortOrder = 0;
};

}  // namespace nocta
