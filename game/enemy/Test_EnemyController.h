#pragma once
// A stand-alone walker for trying a character's navigation and animation
// without the hunter's logic: it picks one of its goals at random, walks
// there with the navigation agent on its object and, within 1.0 of the
// goal, sets the animator's "isIdle" (again in every frame it stays that
// near). A goal that moves is followed until the walker first arrives.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class Animator;
class NavAgent;

class Test_EnemyController : public Component {
  NOCTA_COMPONENT(Test_EnemyController)
 public:
  void Started() override;
  void Update() override;

  static constexpr float kArriveDistance = 1.0f;

  // Candidate goals: their world positions are used.
  std::vector<Handle<Object>> target;
  // The chosen goal.
  int dst = 0;
  // Fetched from the same object before the first frame.
  Handle<NavAgent> agent;
  Handle<Animator> animator;
  bool arrived = false;
};

}  // namespace nocta
