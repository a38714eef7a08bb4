#pragma once
// The swing of a hinged leaf, shared by the house's doors and the door kit.
// The opening clip turns the hinge from shut (no rotation) a quarter turn
// towards the hinge's +z; a leaf may also swing the mirrored way (towards
// -z), which the door writes over the clip's pose after each animation step.
// The walking bodies (the player's and the hunter's upright capsules) are
// what a leaf must never sweep into: it opens away from them, and an opening
// leaf that meets one holds where it is until the way is clear.
#include <vector>

#include "engine/core/Math.h"

namespace nocta {

class BoxCollider;
class Transform;

struct SwingBody {
  Vec3 centre;  // world
  float radius = 0, halfHeight = 0;
};

class DoorSwing {
 public:
  // The hinge the clip turns and the leaf's box below it; false when the
  // box is not carried by the hinge or does not stand out from it along its
  // local +x.
  bool Bind(Transform& hinge, const BoxCollider& leaf);
  bool bound() const { return hinge_ != nullptr; }

  // The opening angle in degrees (0 shut ... 90) and the side it swings to
  // (+1 the clip's own way, -1 mirrored), read off the hinge's pose.
  float Angle() const;
  int Side() const;
  void Pose(float angle, int side);

  // Whether the leaf at `angle` on `side` overlaps the body, and whether the
  // body stands on the side the leaf turns towards (ahead of its motion).
  bool Touches(const SwingBody& b, float angle, int side) const;
  bool Ahead(const SwingBody& b, float angle, int side) const;
  // Whether the body stands anywhere in the quarter turn on `side`.
  bool InSweep(const SwingBody& b, int side) const;
  // The side to open to: one whose sweep holds no body, away from the
  // nearest body when both or neither do; the clip's own way with nobody
  // near.
  int PickSide(const std::vector<SwingBody>& bodies) const;

  // The player's and the hunter's bodies, where they exist.
  static std::vector<SwingBody> WalkingBodies();

 private:
  // A world point in the hinge's frame, flattened: (x along the shut leaf,
  // z across it).
  Vec3 Local(Vec3 world) const;
  bool SameStorey(const SwingBody& b) const;

  Transform* hinge_ = nullptr;
  float length_ = 0, halfThick_ = 0;
  float bottom_ = 0, top_ = 0;  // world heights of the leaf
};

}  // namespace nocta
