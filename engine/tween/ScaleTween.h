#pragma once
// Scales an object's transform (its local scale) towards a target scale.
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace nocta {

class Object;

class ScaleTween : public Tween {
 public:
  ScaleTween(Object& target, Vec3 end, float duration);

 protected:
  bool Begin() override;
  bool Apply(float p) override;

 private:
  Handle<Object> object_;
  Vec3 start_, end_;
};

}  // namespace nocta
