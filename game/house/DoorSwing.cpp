#include "game/house/DoorSwing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/enemy/EnemyMove.h"
#include "game/player/PlayerManager.h"

namespace nocta {

namespace {

constexpr float kDegrees = 57.29578f;
// Bodies farther than this from the hinge do not choose the way a door
// opens; with nobody nearer it opens its own way.
constexpr float kNearOpener = 2.5f;

float Flat(Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// Distance in the floor plane from q to the segment from the hinge to
// `length` along the unit direction u.
float ToSegment(Vec3 q, Vec3 u, float length) {
  float t = std::clamp(q.x * u.x + q.z * u.z, 0.0f, length);
  return Flat(q - u * t);
}

Vec3 Along(float angle, int side) {
  float a = angle / kDegrees;
  return {std::cos(a), 0, side * std::sin(a)};
}

void AddBody(std::vector<SwingBody>& out, Component* owner) {
  if (!owner) return;
  CapsuleCollider* c = owner->object().GetComponent<CapsuleCollider>();
  if (!c || !c->isEnabled() || !owner->object().activeInHierarchy()) return;
  Transform& t = c->transform();
  out.push_back({t.TransformPoint(c->center), c->radius, c->height / 2});
}

}  // namespace

bool DoorSwing::Bind(Transform& hinge, const BoxCollider& leaf) {
  // Only a leaf the hinge carries swings with it.
  Transform* up = leaf.transform().parent();
  while (up && up != &hinge) up = up->parent();
  if (!up) return false;
  Vec3 at = hinge.InverseTransformPoint(leaf.transform().TransformPoint(leaf.center));
  Vec3 size = leaf.size * 0.5f;
  if (!(at.x > 0)) return false;
  hinge_ = &hinge;
  length_ = at.x + size.x;
  halfThick_ = size.z;
  float y = leaf.transform().TransformPoint(leaf.center).y;
  bottom_ = y - size.y;
  top_ = y + size.y;
  return true;
}

Vec3 DoorSwing::Local(Vec3 world) const {
  Transform* parent = hinge_->parent();
  Vec3 p = (parent ? parent->InverseTransformPoint(world) : world) - hinge_->localPosition();
  return {p.x, 0, p.z};
}

float DoorSwing::Angle() const {
  Vec3 d = hinge_->localRotation() * Vec3{1, 0, 0};
  return std::atan2(std::abs(d.z), d.x) * kDegrees;
}

int DoorSwing::Side() const {
  Vec3 d = hinge_->localRotation() * Vec3{1, 0, 0};
  return d.z < 0 ? -1 : 1;
}

void DoorSwing::Pose(float angle, int side) {
  hinge_->SetLocalRotation(Quat::Euler(0, -side * angle, 0));
}

bool DoorSwing::SameStorey(const SwingBody& b) const {
  return b.centre.y + b.halfHeight > bottom_ && b.centre.y - b.halfHeight < top_;
}

bool DoorSwing::Touches(const SwingBody& b, float angle, int side) const {
  if (!SameStorey(b)) return false;
  return ToSegment(Local(b.centre), Along(angle, side), length_) < b.radius + halfThick_;
}

bool DoorSwing::Ahead(const SwingBody& b, float angle, int side) const {
  Vec3 q = Local(b.centre);
  float a = angle / kDegrees;
  // The leaf's direction of motion as it opens further.
  return -std::sin(a) * q.x + side * std::cos(a) * q.z > 0;
}

bool DoorSwing::InSweep(const SwingBody& b, int side) const {
  if (!SameStorey(b)) return false;
  Vec3 q = Local(b.centre);
  float reach = b.radius + halfThick_;
  if (q.x >= 0 && side * q.z >= 0) return Flat(q) < length_ + reach;
  float toEdge =
      std::min(ToSegment(q, Along(0, side), length_), ToSegment(q, Along(90, side), length_));
  return toEdge < reach;
}

int DoorSwing::PickSide(const std::vector<SwingBody>& bodies) const {
  bool blocked[2] = {false, false};  // [0] the clip's own way, [1] mirrored
  const SwingBody* nearest = nullptr;
  float nearestDistance = kNearOpener;
  for (const SwingBody& b : bodies) {
    blocked[0] = blocked[0] || InSweep(b, 1);
    blocked[1] = blocked[1] || InSweep(b, -1);
    float d = Flat(Local(b.centre));
    if (SameStorey(b) && d < nearestDistance) {
      nearest = &b;
      nearestDistance = d;
    }
  }
  if (blocked[0] != blocked[1]) return blocked[0] ? -1 : 1;
  if (!nearest) return 1;
  float across = Local(nearest->centre).z;
  return across > 0 ? -1 : 1;
}

std::vector<SwingBody> DoorSwing::WalkingBodies() {
  std::vector<SwingBody> out;
  AddBody(out, PlayerManager::instance());
  AddBody(out, EnemyMove::instance());
  return out;
}

}  // namespace nocta
