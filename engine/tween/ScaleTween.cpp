#include "engine/tween/ScaleTween.h"

#include "engine/core/Object.h"

namespace nocta {

ScaleTween::ScaleTween(Object& target, Vec3 end, float duration)
    : Tween(duration), object_(&target), end_(end) {
  SetTarget(target);
}

bool ScaleTween::Begin() {
  Object* o = object_.get();
  if (!o) return false;
  start_ = o->transform().localScale();
  return true;
}

bool ScaleTween::Apply(float p) {
  Object* o = object_.get();
  if (!o) return false;
  o->transform().SetLocalScale(p >= 1.0f ? end_ : Lerp(start_, end_, p));
  return true;
}

}  // namespace nocta
