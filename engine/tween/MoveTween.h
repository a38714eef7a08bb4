#pragma once
// Moves an object's transform: its world position, its local position, or
// one axis of its local position. A one-axis move writes only its axis, so
// moves of different axes can run together.
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace nocta {

class Object;

class MoveTween : public Tween {
 public:
  enum class Mode { World, Local, LocalX, LocalY, LocalZ };
  // For a one-axis mode only that axis of `end` is used.
  MoveTween(Object& target, Mode mode, Vec3 end, float duration);

 protected:
  bool Begin() override;
  bool Apply(float p) override;

 private:
  Handle<Object> object_;
  Mode mode_;
  Vec3 start_, end_;
};

}  // namespace nocta
