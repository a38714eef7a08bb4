#pragma once
// A character's animation state, driven by named triggers. A trigger set in
// a frame is taken by the animation step of that frame: the animator moves
// to the state the trigger leads to (by default the state named after it).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class Animator : public Component {
  NOCTA_COMPONENT(Animator)
 public:
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  const std::string& state() const { return state_; }
  // Every trigger set since the animator was created, in order.
  const std::vector<std::string>& triggerHistory() const { return history_; }
  float speed = 1;

  // Animation step: takes the pending triggers.
  void Evaluate();

  void Enabled() override;
  void Disabled() override;

 private:
  std::string state_ = "Idle";
  std::string lastTrigger_;
  std::vector<std::string> pending_;
  std::vector<std::string> history_;
  std::vector<std::string> transitions_;  // "trigger:state" pairs
};

}  // namespace nocta
