#pragma once
// A rigid body: makes the colliders on its object and below it move.
//   dynamic    (isKinematic false) moved by gravity, forces and contacts;
//              writing its transform's position teleports it, keeping its
//              velocity (the player walks this way).
//   kinematic  (isKinematic true) follows its transform and pushes dynamic
//              bodies; never moved by the simulation.
// The fields may change at any time and apply at the next physics step, as
// do velocity writes and forces (so a body switched from kinematic to
// dynamic and pushed in the same call flies off at the next step).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

class btRigidBody;

namespace nocta {

class Collider;
class Physics;

class RigidBody : public Component {
  NOCTA_COMPONENT(RigidBody)
 public:
  enum class ForceMode {
    kForce,           // force × step / mass (applied over one fixed step)
    kAcceleration,    // acceleration × step
    kImpulse,         // impulse / mass
    kVelocityChange,  // added to the velocity as it is
  };

  float mass = 1;
  float drag = 0;  // linear: the velocity shrinks by 1 / (1 + drag × dt) each step
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  bool freezeRotation = false;  // all three axes: contacts never turn it
  // Swept collision for fast motion, so a thrown body never passes through a
  // thin wall. On by default: nothing in the house should tunnel.
  bool continuous = true;

  // Linear velocity, world space (of a kinematic body: how it moved in the
  // last step).
  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  Vec3 angularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(Vec3 w);
  void AddForce(Vec3 force, ForceMode mode = ForceMode::kForce);
  // Moves the body to `position` at the next step (a kinematic body pushes
  // what is in its way).
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);
  bool IsSleeping() const;
  void WakeUp();

  // The collider that drives the body, or null while it has none.
  Collider* collider() const { return driver_; }

  ~RigidBody() override;
  void Enabled() override;
  void Disabled() override;

 private:
  friend class Physics;
  static ::btRigidBody* BulletBody(const Collider* driver);
  Physics* physics_ = nullptr;
  Collider* driver_ = nullptr;
  // Velocity writes and forces wait here until the next step applies them.
  bool velocitySet_ = false, angularSet_ = false;
  Vec3 setVelocity_, setAngular_, deltaVelocity_;
};

}  // namespace nocta
