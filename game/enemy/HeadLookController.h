#pragma once
// Turns a character's head and neck towards `target` after the animation has
// posed them for the frame. The turn is spread over bone chains (segments),
// each taking a share of the angle to the target within its limits and
// easing towards it at its responsiveness, every bone of a chain an equal
// part; chosen joints below can be held near their animated direction.
// Other components only write `target` (a world point).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Record.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class Object;

struct BendingSegment {
  Handle<Object> firstTransform;  // nearest the body
  Handle<Object> lastTransform;   // the head
  float thresholdAngleDifference = 0;
  float bendingMultiplier = 0.6f;
  float maxAngleDifference = 30;
  float maxBendingAngle = 80;
  float responsiveness = 5;
  // Working values: the eased bend and up direction, in the axes of the
  // first bone's parent.
  float angleH = 0;
  float angleV = 0;
  Vec3 dirUp;
  // Taken at set-up.
  Vec3 referenceLookDir;
  Vec3 referenceUpDir;
  int32_t chainLength = 0;
  std::vector<Quat> origRotations;  // first bone first

  static void DescribeRecord(RecordBuilder<BendingSegment>& r);
};

struct NonAffectedJoints {
  Handle<Object> joint;
  // Its direction to its first child after the bend, blended from the
  // animated one (0: held there) to the bent one (1: turns with the bend).
  float effect = 0;

  static void DescribeRecord(RecordBuilder<NonAffectedJoints>& r);
};

class HeadLookController : public Component {
  NOCTA_COMPONENT(HeadLookController)
 public:
  // Signed angle in degrees from dirA to dirB seen along `axis`.
  static float AngleAroundAxis(Vec3 dirA, Vec3 dirB, Vec3 axis);

  // Set-up: the chains' reference directions and authored rotations.
  void Started() override;
  // The bend; late updates run after the animation step.
  void LateUpdate() override;

  Handle<Object> rootNode;
  std::vector<BendingSegment> segments;
  std::vector<NonAffectedJoints> nonAffectedJoints;
  Vec3 headLookVector{0, 0, 1};
  Vec3 headUpVector{0, 1, 0};
  Vec3 target;
  float effect = 1;
  bool overrideAnimation = false;

 private:
  void Bend(BendingSegment& s, float dt);
  // The joints' animated directions, recorded before the bend.
  std::vector<Vec3> jointDirections_;
};

}  // namespace nocta
