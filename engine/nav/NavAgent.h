#pragma once
// Walks its object over the navigation mesh towards a destination, avoiding
// the other agents. The object's position is the agent's feet on the mesh
// (plus `baseOffset` up); it turns to face where it walks at `angularSpeed`.
// A disabled agent stands still and keeps no place in the crowd. Moving the
// object from game code (a spawn, a warp) puts the agent where it was put.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class Navigation;

class NavAgent : public Component {
  NOCTA_COMPONENT(NavAgent)
 public:
  float speed = 3.5f;          // top speed, units a second
  float acceleration = 8;      // units a second squared
  float angularSpeed = 120;    // degrees a second
  float stoppingDistance = 0;  // stops this near the destination
  float radius = 0.3f;
  float height = 1.8f;
  float baseOffset = 0;  // the object's origin above the agent's feet

  // Sends the agent to the nearest point of the mesh to `target`. Setting
  // the same destination again (every frame) costs nothing; false when no
  // part of the mesh is near it or the agent is off the mesh.
  bool SetDestination(Vec3 target);
  // Where it is going: the point of the mesh nearest the target given.
  Vec3 destination() const { return destination_; }
  bool hasDestination() const { return hasDestination_; }
  // Stops where it is (the destination is dropped).
  void ResetPath();
  Vec3 velocity() const { return velocity_; }
  // Straight-line distance to the destination (0 without one).
  float remainingDistance() const;
  bool isOnNavMesh() const { return slot_ >= 0; }

  void Enabled() override;
  void Disabled() override;

 private:
  friend class Navigation;
  int slot_ = -1;  // index in the crowd, -1 when not placed
  Vec3 destination_;
  Vec3 requested_;  // the last target passed on to the crowd
  bool hasDestination_ = false;
  bool moveRequested_ = false;
  Vec3 velocity_;
  uint32_t placedVersion_ = 0;  // transform version after our last write
};

}  // namespace nocta
