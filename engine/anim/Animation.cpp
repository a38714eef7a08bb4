/*
 * Keeps the lists of switched-on animators and clip players and evaluates them once per call,
 * coping with entries added or removed from inside the loop.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Time.h"

namespace nocta {

// Adding an entry twice has no effect, so nothing is evaluated twice through a repeated Add.
template <class T>
void Animation::Insert(std::vector<T*>& list, T* x) {
  if (std::find(list.begin(), list.end(), x) == list.end()) list.push_back(x);
}

template <class T>
void Animation::Erase(std::vector<T*>& list, T* x) {
  auto it = std::find(list.begin(), list.end(), x);
  if (it == list.end()) return;
  if (evaluating_) {
    *it = nullptr;
    holes_ = true;
  } else {
    list.erase(it);
  }
}

void Animation::Add(Animator* a) { Insert(animators_, a); }
void Animation::Remove(Animator* a) { Erase(animators_, a); }
void Animation::Add(ClipPlayer* p) { Insert(players_, p); }
void Animation::Remove(ClipPlayer* p) { Erase(players_, p); }

// The loops use an index and read size() on every turn because an Add during evaluation can
// reallocate the vector, which would break iterators; the newcomer at the end is still reached.
void Animation::Evaluate() {
  evaluating_ = true;
  // Animators first: a trigger of this frame plays in this frame.
  for (size_t i = 0; i < animators_.size(); ++i)
    if (Animator* a = animators_[i]) a->Evaluate(a->service<Time>().deltaTime);
  for (size_t i = 0; i < players_.size(); ++i)
    if (ClipPlayer* p = players_[i]) p->Evaluate(p->service<Time>().deltaTime);
  evaluating_ = false;
  if (holes_) {
    std::erase(animators_, nullptr);
    std::erase(players_, nullptr);
    holes_ = false;
  }
}

}  // namespace nocta
