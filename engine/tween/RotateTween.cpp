#include "engine/tween/RotateTween.h"

#include "engine/core/Object.h"

namespace nocta {

RotateTween::RotateTween(Object& target, bool local, Vec3 endEuler, RotationPath path,
                         float duration)
    : Tween(duration), object_(&target), local_(local), path_(path), endEuler_(endEuler) {
  SetTarget(target);
  to_ = Quat::Euler(endEuler);
}

Quat RotateTween::Read(const Object& o) const {
  return local_ ? o.transform().localRotation() : o.transform().rotation();
}

bool RotateTween::Begin() {
  Object* o = object_.get();
  if (!o) return false;
  from_ = Read(*o);
  fromEuler_ = from_.EulerAngles();
  for (int i = 0; i < 3; ++i) turn_[i] = DeltaAngle(fromEuler_[i], endEuler_[i]);
  return true;
}

bool RotateTween::Apply(float p) {
  Object* o = object_.get();
  if (!o) return false;
  Quat q;
  if (p >= 1.0f)
    q = to_;
  else if (path_ == RotationPath::Shortest)
    q = Slerp(from_, to_, p);
  else
    q = Quat::Euler(fromEuler_ + turn_ * p);
  if (local_)
    o->transform().SetLocalRotation(q);
  else
    o->transform().SetRotation(q);
  return true;
}

}  // namespace nocta
