/*
 * Works out world placement from local placement and the chain of parents, on demand. The world
 * setters convert their value into the parent's space and go through the local setters, which
 * store it and mark the cache stale.
 */
#include "engine/core/Transform.h"

#include "engine/core/Object.h"

namespace nocta {

// An axis with almost no scale gives 0 instead of an infinity: 6 / 2 is 3, but 6 / 0 is 0.
static Vec3 SafeDivide(Vec3 a, Vec3 b) {
  auto d = [](float x, float y) { return std::fabs(y) > 1e-8f ? x / y : 0.0f; };
  return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}

Transform* Transform::parent() const {
  Object* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

int Transform::childCount() const { return static_cast<int>(owner_.children().size()); }

Transform* Transform::GetChild(int i) const {
  const auto& c = owner_.children();
  if (i < 0 || i >= static_cast<int>(c.size())) return nullptr;
  return &c[i]->transform();
}

void Transform::MarkStale() {
  // Invariant: under a stale transform everything is stale, so the walk
  // stops at the first part that already is.
  ++version_;
  if (stale_) return;
  stale_ = true;
  for (auto& child : owner_.children()) child->transform().MarkStale();
}

const Transform::Placement& Transform::World() const {
  if (!stale_) return world_;
  if (const Transform* p = parent()) {
    // Reading the parent this way freshens every ancestor before this part turns fresh, which is
    // what upholds the invariant in MarkStale().
    const Placement& pw = p->World();
    // Scale, then rotate, then move: under an unrotated parent at x = 10 with scale 2, a local x
    // of 1 lands at 12. InverseTransformPoint undoes this in reverse order.
    world_.position = pw.position + pw.rotation * Scale(pw.scale, localPosition_);
    world_.rotation = pw.rotation * localRotation_;
    world_.scale = Scale(pw.scale, localScale_);
  } else {
    world_ = {localPosition_, localRotation_, localScale_};
  }
  stale_ = false;
  return world_;
}

void Transform::SetPosition(Vec3 world) {
  NOCTA_REFUSE_NON_FINITE(world);
  const Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quat q) {
  NOCTA_REFUSE_NON_FINITE(q);
  const Transform* p = parent();
  SetLocalRotation(p ? p->rotation().Inverse() * q : q);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return position() + rotation() * Scale(lossyScale(), local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  return SafeDivide(rotation().Inverse() * (world - position()), lossyScale());
}

void Transform::Rotate(Vec3 axis, float degrees, bool localAxes) {
  Quat r = Quat::AngleAxis(degrees, axis);
  if (localAxes) {
    SetLocalRotation(localRotation_ * r);
  } else {
    SetRotation(r * rotation());
  }
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
  // Read before the move, since afterwards these would be computed from the new parent.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  owner_.Reparent(newParent ? &newParent->object() : nullptr);
  // Without keepWorld no setter runs below, so the cached placement has to be dropped here.
  MarkStale();
  if (keepWorld) {
    SetPosition(wp);
    SetRotation(wr);
    const Transform* p = parent();
    SetLocalScale(p ? SafeDivide(ws, p->lossyScale()) : ws);
  }
}

}  // namespace nocta
