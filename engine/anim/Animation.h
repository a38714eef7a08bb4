#pragma once
// The frame's animation step: evaluates every live animator.
#include <vector>

namespace nocta {

class Animator;

class Animation {
 public:
  void Add(Animator* a);
  void Remove(Animator* a);
  void Evaluate();

 private:
  std::vector<Animator*> live_;
};

}  // namespace nocta
