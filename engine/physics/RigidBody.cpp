#include "engine/physics/RigidBody.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsImpl.h"

namespace nocta {

// The Bullet body this rigid body moves, while it has one.
btRigidBody* RigidBody::BulletBody(const Collider* driver) {
  return driver && driver->entry_ ? driver->entry_->body.get() : nullptr;
}

void RigidBody::Describe(TypeBuilder<RigidBody>& t) {
  t.field("mass", &RigidBody::mass)
      .field("drag", &RigidBody::drag)
      .field("angularDrag", &RigidBody::angularDrag)
      .field("useGravity", &RigidBody::useGravity)
      .field("isKinematic", &RigidBody::isKinematic)
      .field("freezeRotation", &RigidBody::freezeRotation)
      .field("continuous", &RigidBody::continuous);
}

void RigidBody::Enabled() {
  physics_ = ServicesOf(*this).Find<Physics>();
  if (!physics_) return;
  physics_->impl_->bodies.push_back(this);
  physics_->Rebind(*this, false);
}

void RigidBody::Disabled() {
  if (!physics_) return;
  physics_->Rebind(*this, true);
  auto& v = physics_->impl_->bodies;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  physics_ = nullptr;
}

Vec3 RigidBody::velocity() const {
  Vec3 v = setVelocity_;
  if (!velocitySet_)
    if (btRigidBody* b = BulletBody(driver_)) v = FromBt(b->getLinearVelocity());
  return v + deltaVelocity_;
}

void RigidBody::SetVelocity(Vec3 v) {
  NOCTA_REFUSE_NON_FINITE(v);
  velocitySet_ = true;
  setVelocity_ = v;
  deltaVelocity_ = Vec3::Zero();
}

Vec3 RigidBody::angularVelocity() const {
  if (angularSet_) return setAngular_;
  btRigidBody* b = BulletBody(driver_);
  return b ? FromBt(b->getAngularVelocity()) : Vec3::Zero();
}

void RigidBody::SetAngularVelocity(Vec3 w) {
  NOCTA_REFUSE_NON_FINITE(w);
  angularSet_ = true;
  setAngular_ = w;
}

void RigidBody::AddForce(Vec3 force, ForceMode mode) {
  NOCTA_REFUSE_NON_FINITE(force);
  float m = std::max(mass, 1e-4f);
  const float dt = Time::kFixedStep;
  switch (mode) {
    case ForceMode::kForce:
      deltaVelocity_ += force * (dt / m);
      break;
    case ForceMode::kAcceleration:
      deltaVelocity_ += force * dt;
      break;
    case ForceMode::kImpulse:
      deltaVelocity_ += force / m;
      break;
    case ForceMode::kVelocityChange:
      deltaVelocity_ += force;
      break;
  }
}

void RigidBody::MovePosition(Vec3 position) { transform().SetPosition(position); }
void RigidBody::MoveRotation(Quat rotation) { transform().SetRotation(rotation); }

bool RigidBody::IsSleeping() const {
  btRigidBody* b = BulletBody(driver_);
  return b && !isKinematic && b->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::WakeUp() {
  if (btRigidBody* b = BulletBody(driver_)) b->activate(true);
}

RigidBody::~RigidBody() {
  // Torn down without callbacks (the world is going away, and with it the
  // components around us): only let go of the colliders bound to us.
  if (physics_) physics_->impl_->ForgetBody(this);
}

}  // namespace nocta
