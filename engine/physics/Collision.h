#pragma once
// A solid contact as one side sees it, handed to CollisionBegin/Stay/End.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace nocta {

struct Collision {
  Collider* collider = nullptr;  // the other side
  Vec3 point;                    // a contact point, in world space
  Vec3 normal;                   // unit, pointing from the other side towards this one
  Vec3 relativeVelocity;         // the other side's velocity minus this side's

  Object& object() const { return collider->object(); }
  int layer() const { return collider->object().layer(); }
  RigidBody* rigidbody() const { return collider->attachedRigidbody(); }
};

}  // namespace nocta
