#include "engine/physics/Collider.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsImpl.h"

namespace nocta {

Collider::~Collider() {
  // Torn down without callbacks (the world is going away).
  if (entry_ && physics_) physics_->impl_->Remove(entry_, false);
}

RigidBody* Collider::attachedRigidbody() const {
  if (entry_) return entry_->rigidbody;
  for (Object* o = &object(); o; o = o->parent())
    if (auto* rb = o->GetComponent<RigidBody>(); rb && rb->isEnabled()) return rb;
  return nullptr;
}

// A world without physics (a tool, a loader test) keeps its colliders inert.
void Collider::Enabled() {
  physics_ = ServicesOf(*this).Find<Physics>();
  if (physics_) physics_->Add(*this);
}

void Collider::Disabled() {
  if (physics_) physics_->Remove(*this);
}

}  // namespace nocta
