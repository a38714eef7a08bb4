#pragma once
// The stage's patrol-point picker, shared by the hunter and the zombie
// walker: each draw picks one of the points and keeps its position at the
// moment of drawing. Point 0 is never drawn; while the hunter's alarm is off
// only points 1 and 2 are.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class EnemySetdst : public Component {
  NOCTA_COMPONENT(EnemySetdst)
 public:
  static EnemySetdst* instance() { return instance_.get(); }

  // Draws a new point into `dst` and `destination`.
  void RondomDestination();
  Vec3 GetDestination() const { return destination; }

  void Created() override { instance_ = this; }

  std::vector<Handle<Object>> target;
  int dst = 0;
  Vec3 startPosition;
  Vec3 destination;

 private:
  static inline Handle<EnemySetdst> instance_;
};

}  // namespace nocta
