#pragma once
// The agents' half of a navigation backend (internal to engine/nav): agents
// placed on a built mesh that steer towards their targets, keep apart from
// each other and stay on the mesh. Navigation drives it; Detour's crowd
// implements it (engine/nav/detour).
#include <memory>

#include "engine/core/Math.h"

namespace nocta {

class NavMesh;

struct NavCrowdAgentParams {
  float radius = 0.3f;
  float height = 1.8f;
  float maxSpeed = 3.5f;
  float maxAcceleration = 8;
};

class NavCrowd {
 public:
  // On a built mesh, which must outlive the crowd; `ok()` is false when the
  // backend could not set it up.
  NavCrowd(const NavMesh& mesh, int maxAgents, float maxAgentRadius);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;
  bool ok() const;

  // A new agent at `feet` (a point on the mesh); its slot, or -1 when the
  // crowd is full.
  int Add(Vec3 feet, const NavCrowdAgentParams& params);
  void Remove(int slot);
  void SetParams(int slot, const NavCrowdAgentParams& params);
  // Sends the agent to `onMesh`, a point found by NavMesh::NearestPoint.
  bool RequestMove(int slot, Vec3 onMesh);
  // Stops steering; the agent slows to a halt where it is.
  void ResetMove(int slot);
  // Moves every agent by `dt` seconds.
  void Update(float dt);
  // Feet and velocity; false for a slot that holds no agent.
  bool State(int slot, Vec3* feet, Vec3* velocity) const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace nocta
