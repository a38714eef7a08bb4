#pragma once
// Base of the collider components (BoxCollider, SphereCollider,
// CapsuleCollider). A collider belongs to the rigid body on its own object
// or its nearest parent with one; without one it is static geometry. Its
// shape follows the object's world scale. The fields may change at any
// time; changes take effect at the next physics step.
//
// The rigid body on the collider's own object is driven by the first of the
// object's colliders to join the world; every other collider of that body
// (further colliders on the object, colliders on its children) moves with
// its own object's placement and reports contacts, but does not push the
// body.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class Physics;
class RigidBody;
struct PhysicsEntry;

// A collider's shape in its object's local space, before scaling.
struct ColliderShape {
  enum class Kind { kBox, kSphere, kCapsule };
  Kind kind = Kind::kBox;
  Vec3 center;
  // Box: the size; sphere: (radius, 0, 0); capsule: (radius, height, 0),
  // height end to end, along the local y axis.
  Vec3 dims;
  bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
 public:
  static constexpr const char* kTypeName = "Collider";
  ~Collider() override;

  Vec3 center;
  // Reports overlaps (TriggerEnter/Stay/Leave) and never pushes.
  bool isTrigger = false;

  // The rigid body this collider belongs to, or null for static geometry.
  RigidBody* attachedRigidbody() const;
  // In the physics world now.
  bool isInWorld() const { return entry_ != nullptr; }

  virtual ColliderShape shape() const = 0;

  void Enabled() override;
  void Disabled() override;

 private:
  friend class Physics;
  friend class RigidBody;
  Physics* physics_ = nullptr;
  PhysicsEntry* entry_ = nullptr;
};

// The fields every collider shares, for the derived classes' Describe().
template <class T>
void DescribeCollider(TypeBuilder<T>& t) {
  t.field("center", &Collider::center).field("isTrigger", &Collider::isTrigger);
}

}  // namespace nocta
