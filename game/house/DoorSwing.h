#pragma once
// The swing of a hinged leaf, shared by the house's doors and the door kit.
// The opening clip turns the hinge from shut (no rotation) a quarter turn
// towards the hinge's +z; a leaf may also swing the mirrored way (towards
// -z), which the door writes over the clip's pose after each animation step.
// The walking bodies (the player's and the hunter's upright capsules) are
// what a leaf must never sweep into: it opens away from them, and a leaf
// that meets one, opening or closing, holds where it is until the way is
// clear.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace nocta {

class BoxCollider;
class ClipPlayer;
class Collider;
class Transform;

struct SwingBody {
  Vec3 centre;  // world
  float radius = 0, halfHeight = 0;
  bool hunter = false;  // else the player
};

class DoorSwing {
 public:
  // Who a leaf's movement met in a frame.
  enum class Met { kNobody, kPlayer, kHunter };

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

  // Whether the leaf turning from `from` to `to` (either way) on `side`
  // sweeps into the body: it lies ahead of the leaf's motion and the leaf
  // passes over it or ends touching it. A body behind the motion never
  // stops it, so a leaf can always move away from whoever it touches.
  bool Meets(const SwingBody& b, float from, float to, int side) const;
  // Whether the body stands anywhere in the quarter turn on `side`.
  bool InSweep(const SwingBody& b, int side) const;
  // The side to open to: one whose sweep holds no body, away from the
  // nearest body when both or neither do; the clip's own way with nobody
  // near.
  int PickSide(const std::vector<SwingBody>& bodies) const;

  // Runs after each animation step while the door lives: turns the clip's
  // pose to `side`, and when the clip (`clip` on `player`) moved the leaf
  // into a walking body since the last frame, puts the leaf and the clip's
  // time back where they were clear and keeps the clip playing, so the
  // leaf waits there and moves on once the body has gone.
  Met Guard(ClipPlayer& player, const std::string& clip, int side);
  // Whether the pose the clip has just set runs into a walking body (what
  // the next Guard will undo); the clip's events ask it before sounding.
  bool Blocked(int side) const;

  // The player's and the hunter's bodies, where they exist.
  static std::vector<SwingBody> WalkingBodies();
  // Whether the body overlaps an upright box collider (turned about y only).
  static bool InBox(const SwingBody& b, const Collider& box);

 private:
  // A world point in the hinge's frame, flattened: (x along the shut leaf,
  // z across it).
  Vec3 Local(Vec3 world) const;
  bool SameStorey(const SwingBody& b) const;

  Transform* hinge_ = nullptr;
  float length_ = 0, halfThick_ = 0;
  float bottom_ = 0, top_ = 0;  // world heights of the leaf
  // The clip's time and the leaf's angle at the last frame it was clear of
  // every body, and whether the clip was playing then.
  float clearTime_ = 0, clearAngle_ = 0;
  bool wasPlaying_ = false;
};

}  // namespace nocta
