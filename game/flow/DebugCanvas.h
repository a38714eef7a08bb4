#pragma once
// The developer panel, present only in runs started with --debug: shows the
// run's safe code and hides the player from everything that looks for the
// "Player" tag (the hunter's eyes, the closets, the start room's volume,
// the exit).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class Text;

class DebugCanvas : public Component {
  NOCTA_COMPONENT(DebugCanvas)
 public:
  // Switches the player's tag between "Player" and "Untagged".
  void PlayerTagOnOff();

  void Created() override;
  void Started() override;

  // 0: the control shown while the player is visible; 1: while hidden.
  std::vector<Handle<Object>> BtnG;
  Handle<Text> secretNum;

 private:
  void CheckSecretNum();
};

}  // namespace nocta
