#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/Animation.h"

namespace nocta {

void Animator::Describe(TypeBuilder<Animator>& t) {
  t.field("state", &Animator::state_)
      .field("transitions", &Animator::transitions_)
      .field("speed", &Animator::speed)
      .field("lastTrigger", &Animator::lastTrigger_)
      .op("SetTrigger", &Animator::SetTrigger)
      .op("ResetTrigger", &Animator::ResetTrigger);
}

void Animator::SetTrigger(const std::string& name) {
  pending_.push_back(name);
  history_.push_back(name);
  lastTrigger_ = name;
}

void Animator::ResetTrigger(const std::string& name) { std::erase(pending_, name); }

void Animator::Evaluate() {
  for (auto& trigger : pending_) {
    std::string next = trigger;
    for (auto& t : transitions_) {
      auto colon = t.find(':');
      if (colon != std::string::npos && t.compare(0, colon, trigger) == 0 &&
          colon == trigger.size())
        next = t.substr(colon + 1);
    }
    state_ = next;
  }
  pending_.clear();
}

void Animator::Enabled() { service<Animation>().Add(this); }
void Animator::Disabled() { service<Animation>().Remove(this); }

}  // namespace nocta
