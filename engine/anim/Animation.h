#pragma once
// The frame's animation step: the animators take their triggers and pose
// their characters, then every live clip player advances by the frame's
// time, posing objects and firing clip events. A player or animator switched off during the step
// (by a clip event) is skipped from then on; one switched on joins at once.
#include <vector>

namespace nocta {

class Animator;
class ClipPlayer;

class Animation {
 public:
  void Add(Animator* a);
  void Remove(Animator* a);
  void Add(ClipPlayer* p);
  void Remove(ClipPlayer* p);
  void Evaluate();

 private:
  template <class T>
  void Insert(std::vector<T*>& list, T* x);
  template <class T>
  void Erase(std::vector<T*>& list, T* x);

  std::vector<Animator*> animators_;
  std::vector<ClipPlayer*> players_;
  // While evaluating, removal leaves a hole so no entry shifts under the
  // loop; the holes are closed when the step ends.
  bool evaluating_ = false;
  bool holes_ = false;
};

}  // namespace nocta
