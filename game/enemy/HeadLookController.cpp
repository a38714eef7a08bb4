#include "game/enemy/HeadLookController.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace nocta {

namespace {

Vec3 Project(Vec3 v, Vec3 onto) {
  float d = Dot(onto, onto);
  return d < 1e-12f ? Vec3{} : onto * (Dot(v, onto) / d);
}

// Unsigned angle in degrees; 0 when either direction is (near) zero.
float AngleBetween(Vec3 a, Vec3 b) {
  float d = std::sqrt(a.SqrLength() * b.SqrLength());
  if (d < 1e-15f) return 0;
  return std::acos(Clamp(Dot(a, b) / d, -1, 1)) * kRad2Deg;
}

float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }

// The first made unit length, the second unit length and perpendicular to it.
void OrthoNormalize(Vec3& a, Vec3& b) {
  a = a.Normalized();
  b = (b - a * Dot(b, a)).Normalized();
}

// Turns direction a towards b by the fraction t (0 ... 1) of the angle
// between them, its length going from a's to b's.
Vec3 SlerpDirection(Vec3 a, Vec3 b, float t) {
  t = Clamp01(t);
  float la = a.Length(), lb = b.Length();
  if (la < 1e-6f || lb < 1e-6f) return Lerp(a, b, t);
  Quat turn = Slerp(Quat::Identity(), Quat::FromTo(a, b), t);
  return (turn * (a / la)) * Lerp(la, lb, t);
}

Vec3 FirstChildDirection(Object* joint) {
  Object* c = joint->child(0);
  return c ? c->transform().position() - joint->transform().position() : Vec3{};
}

}  // namespace

void BendingSegment::DescribeRecord(RecordBuilder<BendingSegment>& r) {
  r.field("firstTransform", &BendingSegment::firstTransform)
      .field("lastTransform", &BendingSegment::lastTransform)
      .field("thresholdAngleDifference", &BendingSegment::thresholdAngleDifference)
      .field("bendingMultiplier", &BendingSegment::bendingMultiplier)
      .field("maxAngleDifference", &BendingSegment::maxAngleDifference)
      .field("maxBendingAngle", &BendingSegment::maxBendingAngle)
      .field("responsiveness", &BendingSegment::responsiveness)
      .field("angleH", &BendingSegment::angleH)
      .field("angleV", &BendingSegment::angleV)
      .field("dirUp", &BendingSegment::dirUp)
      .field("referenceLookDir", &BendingSegment::referenceLookDir)
      .field("referenceUpDir", &BendingSegment::referenceUpDir)
      .field("chainLength", &BendingSegment::chainLength);
}

void NonAffectedJoints::DescribeRecord(RecordBuilder<NonAffectedJoints>& r) {
  r.field("joint", &NonAffectedJoints::joint).field("effect", &NonAffectedJoints::effect);
}

void HeadLookController::Describe(TypeBuilder<HeadLookController>& t) {
  t.field("rootNode", &HeadLookController::rootNode)
      .field("segments", &HeadLookController::segments)
      .field("nonAffectedJoints", &HeadLookController::nonAffectedJoints)
      .field("headLookVector", &HeadLookController::headLookVector)
      .field("headUpVector", &HeadLookController::headUpVector)
      .field("target", &HeadLookController::target)
      .field("effect", &HeadLookController::effect)
      .field("overrideAnimation", &HeadLookController::overrideAnimation);
}

float HeadLookController::AngleAroundAxis(Vec3 dirA, Vec3 dirB, Vec3 axis) {
  dirA = dirA - Project(dirA, axis);
  dirB = dirB - Project(dirB, axis);
  float angle = AngleBetween(dirA, dirB);
  return Dot(axis, Cross(dirA, dirB)) < 0 ? -angle : angle;
}

void HeadLookController::Started() {
  if (!rootNode) rootNode = &object();
  const Quat root = rootNode->transform().rotation();
  for (BendingSegment& s : segments) {
    Object* first = s.firstTransform.get();
    Object* last = s.lastTransform.get();
    if (!first || !last || !first->parent()) continue;
    Quat inv = first->parent()->transform().rotation().Inverse();
    s.referenceLookDir = inv * (root * headLookVector.Normalized());
    s.referenceUpDir = inv * (root * headUpVector.Normalized());
    s.angleH = s.angleV = 0;
    s.dirUp = s.referenceUpDir;
    s.chainLength = 1;
    for (Object* b = last; b != first && b->parent(); b = b->parent()) ++s.chainLength;
    s.origRotations.assign(s.chainLength, Quat::Identity());
    Object* b = last;
    for (int i = s.chainLength - 1; i >= 0 && b; --i, b = b->parent())
      s.origRotations[i] = b->transform().localRotation();
  }
  jointDirections_.assign(nonAffectedJoints.size(), Vec3{});
}

void HeadLookController::LateUpdate() {
  const float dt = service<Time>().deltaTime;
  if (dt == 0) return;  // paused: the pose stays as the animation left it
  for (size_t i = 0; i < nonAffectedJoints.size(); ++i) {
    Object* j = nonAffectedJoints[i].joint.get();
    jointDirections_[i] = j ? FirstChildDirection(j) : Vec3{};
  }
  for (BendingSegment& s : segments) Bend(s, dt);
  for (size_t i = 0; i < nonAffectedJoints.size(); ++i) {
    Object* j = nonAffectedJoints[i].joint.get();
    if (!j) continue;
    Vec3 now = FirstChildDirection(j);
    Vec3 blend = SlerpDirection(jointDirections_[i], now, nonAffectedJoints[i].effect);
    j->transform().SetRotation(Quat::FromTo(now, blend) * j->transform().rotation());
  }
}

void HeadLookController::Bend(BendingSegment& s, float dt) {
  Object* first = s.firstTransform.get();
  Object* last = s.lastTransform.get();
  if (!first || !last || !first->parent() || s.chainLength == 0) return;
  if (overrideAnimation) {
    Object* b = last;
    for (int i = s.chainLength - 1; i >= 0 && b; --i, b = b->parent())
      b->transform().SetLocalRotation(s.origRotations[i]);
  }
  const Quat parent = first->parent()->transform().rotation();
  const Quat inv = parent.Inverse();
  const Vec3 goal = inv * (target - last->transform().position()).Normalized();

  float h = AngleAroundAxis(s.referenceLookDir, goal, s.referenceUpDir);
  const Vec3 right = Cross(s.referenceUpDir, goal);
  const Vec3 level = goal - Project(goal, s.referenceUpDir);
  float v = AngleAroundAxis(level, goal, right);

  // Dead zone, share of the angle, and the further bend that keeps the look
  // within maxAngleDifference of the target; then the hard limit.
  const float h0 = std::max(0.0f, std::fabs(h) - s.thresholdAngleDifference) * Sign(h);
  const float v0 = std::max(0.0f, std::fabs(v) - s.thresholdAngleDifference) * Sign(v);
  const float m = std::fabs(s.bendingMultiplier), ms = Sign(s.bendingMultiplier);
  h = std::max(std::fabs(h0) * m, std::fabs(h) - s.maxAngleDifference) * Sign(h) * ms;
  v = std::max(std::fabs(v0) * m, std::fabs(v) - s.maxAngleDifference) * Sign(v) * ms;
  h = Clamp(h, -s.maxBendingAngle, s.maxBendingAngle);
  v = Clamp(v, -s.maxBendingAngle, s.maxBendingAngle);

  const Vec3 refRight = Cross(s.referenceUpDir, s.referenceLookDir);
  s.angleH = Lerp(s.angleH, h, Clamp01(dt * s.responsiveness));
  s.angleV = Lerp(s.angleV, v, Clamp01(dt * s.responsiveness));

  Vec3 look = (Quat::AngleAxis(s.angleH, s.referenceUpDir) * Quat::AngleAxis(s.angleV, refRight)) *
              s.referenceLookDir;
  Vec3 up = s.referenceUpDir;
  OrthoNormalize(look, up);
  s.dirUp = SlerpDirection(s.dirUp, up, dt * 5);
  OrthoNormalize(look, s.dirUp);

  const Quat turn = (parent * Quat::LookRotation(look, s.dirUp)) *
                    (parent * Quat::LookRotation(s.referenceLookDir, s.referenceUpDir)).Inverse();
  const Quat share = Slerp(Quat::Identity(), turn, effect / s.chainLength);
  Object* b = last;
  for (int i = 0; i < s.chainLength && b; ++i, b = b->parent())
    b->transform().SetRotation(share * b->transform().rotation());
}

}  // namespace nocta
