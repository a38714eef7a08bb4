#pragma once
// A component with a one-time initialisation that may run before its own
// creation step, when somebody asks for it first.
#include "engine/core/Component.h"

namespace nocta {

class ComponentWithInit : public Component {
 public:
  bool isInitialized = false;
  void InitIfNeeded() {
    if (isInitialized) return;
    Init();
    isInitialized = true;
  }

 protected:
  virtual void Init() {}
};

}  // namespace nocta
