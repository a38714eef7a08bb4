#pragma once
// A button: a press runs the calls bound to it in the scene file, in order.
#include <vector>

#include "engine/core/Call.h"
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class Button : public Component {
  NOCTA_COMPONENT(Button)
 public:
  // Runs the bound calls if the button is interactable, active and enabled.
  void Press();
  bool interactable = true;
  std::vector<Binding> onClick;
};

}  // namespace nocta
