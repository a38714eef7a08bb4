#pragma once
// Placement of an object relative to its parent. World placement is cached:
// a write marks the transform and everything under it stale (stopping at
// parts already stale, so a burst of writes costs little), and the next read
// recomputes from the nearest fresh ancestor. A read of a fresh transform is
// constant time, whatever its depth.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace nocta {

class Object;

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& object() const { return owner_; }

  // Local placement.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    NOCTA_REFUSE_NON_FINITE(p);
    localPosition_ = p;
    MarkStale();
  }
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) {
    NOCTA_REFUSE_NON_FINITE(q);
    localRotation_ = q.Normalized();
    MarkStale();
  }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    NOCTA_REFUSE_NON_FINITE(s);
    localScale_ = s;
    MarkStale();
  }

  // World placement.
  Vec3 position() const { return World().position; }
  void SetPosition(Vec3 p);
  Quat rotation() const { return World().rotation; }
  void SetRotation(Quat q);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
  Vec3 lossyScale() const { return World().scale; }

  // Grows whenever the world placement may have changed (a write here or to
  // any ancestor, or a change of parent): a mirror of it elsewhere (a
  // physics body) compares counts to know whether to take it.
  uint32_t version() const { return version_; }

  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }
  Vec3 forward() const { return rotation() * Vec3::Forward(); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }
  // Turns by `degrees` about `axis`, given in local axes (self) or world axes.
  void Rotate(Vec3 axis, float degrees, bool localAxes = true);

  // Hierarchy (ownership lives in Object; these are views of it).
  Transform* parent() const;
  int childCount() const;
  Transform* GetChild(int i) const;
  // Re-parents the object. With keepWorld the world placement is kept;
  // otherwise the local placement is kept.
  void SetParent(Transform* parent, bool keepWorld = true);

  // The world placement of this and everything under it must be recomputed
  // (the parent changed). Local writes call it themselves.
  void MarkStale();

 private:
  struct Placement {
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::One();
  };
  const Placement& World() const;

  Object& owner_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::One();
  mutable Placement world_;
  mutable bool stale_ = true;
  uint32_t version_ = 0;
};

}  // namespace nocta
