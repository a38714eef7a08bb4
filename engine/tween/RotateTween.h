#pragma once
// Turns an object's transform to Euler angles (degrees), in local or world
// space, along one of two paths:
//   Shortest  the smallest turn between the two orientations (quaternion
//             slerp): even speed, never the long way round.
//   PerAxis   each Euler angle goes its own short way (350 to 10 passes
//             0): cheap and predictable when only one or two angles change,
//             but the path in between is not the smallest turn.
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace nocta {

class Object;

enum class RotationPath { Shortest, PerAxis };

class RotateTween : public Tween {
 public:
  RotateTween(Object& target, bool local, Vec3 endEuler, RotationPath path, float duration);

 protected:
  bool Begin() override;
  bool Apply(float p) override;

 private:
  Quat Read(const Object& o) const;
  Handle<Object> object_;
  bool local_;
  RotationPath path_;
  Vec3 endEuler_;
  Quat from_, to_;         // Shortest
  Vec3 fromEuler_, turn_;  // PerAxis: start angles and signed turn per axis
};

}  // namespace nocta
