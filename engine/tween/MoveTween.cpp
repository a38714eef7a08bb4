#include "engine/tween/MoveTween.h"

#include "engine/core/Object.h"

namespace nocta {

namespace {
int AxisOf(MoveTween::Mode m) {
  switch (m) {
    case MoveTween::Mode::LocalX:
      return 0;
    case MoveTween::Mode::LocalY:
      return 1;
    case MoveTween::Mode::LocalZ:
      return 2;
    default:
      return -1;
  }
}
}  // namespace

MoveTween::MoveTween(Object& target, Mode mode, Vec3 end, float duration)
    : Tween(duration), object_(&target), mode_(mode), end_(end) {
  SetTarget(target);
}

bool MoveTween::Begin() {
  Object* o = object_.get();
  if (!o) return false;
  start_ = mode_ == Mode::World ? o->transform().position() : o->transform().localPosition();
  return true;
}

bool MoveTween::Apply(float p) {
  Object* o = object_.get();
  if (!o) return false;
  Transform& t = o->transform();
  Vec3 v = p >= 1.0f ? end_ : Lerp(start_, end_, p);
  if (mode_ == Mode::World) {
    t.SetPosition(v);
  } else if (int axis = AxisOf(mode_); axis < 0) {
    t.SetLocalPosition(v);
  } else {
    // Re-read the other axes: another tween may be moving them.
    Vec3 now = t.localPosition();
    now[axis] = v[axis];
    t.SetLocalPosition(now);
  }
  return true;
}

}  // namespace nocta
