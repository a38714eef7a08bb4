#include "game/house/DoorSwing.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ClipPlayer.h"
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
// A leaf stops this far short of a body, outside the physics' contact
// distance, so a body walking off along a waiting leaf is not nudged.
constexpr float kSkin = 0.04f;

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

void AddBody(std::vector<SwingBody>& out, Component* owner, bool hunter) {
  if (!owner) return;
  CapsuleCollider* c = owner->object().GetComponent<CapsuleCollider>();
  if (!c || !c->isEnabled() || !owner->object().activeInHierarchy()) return;
  Transform& t = c->transform();
  out.push_back({t.TransformPoint(c->center), c->radius, c->height / 2, hunter});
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

bool DoorSwing::Meets(const SwingBody& b, float from, float to, int side) const {
  if (from == to || !SameStorey(b)) return false;
  Vec3 q = Local(b.centre);
  float at = std::atan2(side * q.z, q.x) * kDegrees;
  // The skin keeps a leaf off a body inside its quarter turn; one just past
  // the shut or the open pose (flat against the shut door) lets it get there.
  float reach = b.radius + halfThick_ + (at > 0 && at < 90 ? kSkin : 0);
  // A body on the hinge itself stands in the wall; no angle tells its side.
  if (Flat(q) < reach) return false;
  float way = to > from ? 1.0f : -1.0f;
  if (!((at - from) * way > 0)) return false;                          // behind the motion
  if ((to - at) * way >= 0 && Flat(q) < length_ + reach) return true;  // passed over it
  return ToSegment(q, Along(to, side), length_) < reach;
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

bool DoorSwing::Blocked(int side) const {
  float angle = Angle();
  if (std::abs(angle - clearAngle_) < 1e-4f) return false;
  for (const SwingBody& b : WalkingBodies())
    if (Meets(b, clearAngle_, angle, side)) return true;
  return false;
}

DoorSwing::Met DoorSwing::Guard(ClipPlayer& player, const std::string& clip, int side) {
  ClipState* s = player.GetState(clip);
  if (!s) return Met::kNobody;
  float angle = Angle();
  if (angle > 0 && Side() != side) Pose(angle, side);
  const bool playing = player.IsPlaying(clip);
  Met met = Met::kNobody;
  // Only this clip's movement is held: another clip (a locked door's
  // rattle) stirs the leaf without going anywhere.
  if ((playing || wasPlaying_) && std::abs(angle - clearAngle_) >= 1e-4f) {
    for (const SwingBody& b : WalkingBodies()) {
      if (!Meets(b, clearAngle_, angle, side)) continue;
      // Back to the last clear pose; the clip tries again from there next
      // frame (a clip that ran out meanwhile is started again).
      s->SetTime(clearTime_);
      if (!playing) player.Play(clip);
      Pose(clearAngle_, side);
      met = b.hunter ? Met::kHunter : Met::kPlayer;
      break;
    }
  }
  wasPlaying_ = player.IsPlaying(clip);
  if (met == Met::kNobody) {
    clearAngle_ = angle;
    // A clip at rest reads time 0 whether it ended open or shut; the time
    // that holds its pose is its end when open.
    clearTime_ = wasPlaying_ ? s->time() : (angle > 45 ? s->length() : 0);
  }
  return met;
}

std::vector<SwingBody> DoorSwing::WalkingBodies() {
  std::vector<SwingBody> out;
  AddBody(out, PlayerManager::instance(), false);
  AddBody(out, EnemyMove::instance(), true);
  return out;
}

bool DoorSwing::InBox(const SwingBody& b, const Collider& box) {
  ColliderShape shape = box.shape();
  if (shape.kind != ColliderShape::Kind::kBox) return false;
  Vec3 q = box.transform().InverseTransformPoint(b.centre) - shape.center;
  Vec3 half = shape.dims * 0.5f;
  return std::abs(q.x) < half.x + b.radius && std::abs(q.z) < half.z + b.radius &&
         std::abs(q.y) < half.y + b.halfHeight;
}

}  // namespace nocta
