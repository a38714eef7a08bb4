#include "engine/core/Transform.h"

#include "engine/core/Object.h"

namespace nocta {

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

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
  const Transform* p = parent();
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quat q) {
  const Transform* p = parent();
  localRotation_ = (p ? p->rotation().Inverse() * q : q).Normalized();
}

Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? Scale(p->lossyScale(), localScale_) : localScale_;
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
    localRotation_ = (localRotation_ * r).Normalized();
  } else {
    SetRotation(r * rotation());
  }
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  owner_.Reparent(newParent ? &newParent->object() : nullptr);
  if (keepWorld) {
    SetPosition(wp);
    SetRotation(wr);
    const Transform* p = parent();
    localScale_ = p ? SafeDivide(ws, p->lossyScale()) : ws;
  }
}

}  // namespace nocta
