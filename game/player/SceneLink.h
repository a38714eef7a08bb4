#pragma once
// A call to an operation of an object of the scene the player stands in,
// found by its path when the call is made. The play screen travels with
// the player's template, so its buttons cannot name the house's screens
// (the safe's panel, the poster) directly; they call Invoke here.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class SceneLink : public Component {
  NOCTA_COMPONENT(SceneLink)
 public:
  // Calls `operation` (no arguments) on the object at `targetPath`; a path
  // that names nothing, or an object without the operation, is logged and
  // skipped. An empty path does nothing.
  void Invoke();

  std::string targetPath;
  std::string operation;
};

}  // namespace nocta
