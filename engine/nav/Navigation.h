#pragma once
// The navigation of the world: the mesh built from the static colliders
// under the enabled NavSurface components, and the agents that walk it
// (avoiding each other). Provided to components as a service:
// service<Navigation>().
//
// A surface that is enabled or disabled asks for a rebuild; the rebuild runs
// at the start of the next navigation step, once all objects of a scene
// exist. The navigation step comes right after the updates, so a
// destination set in Update() is followed in the same frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"

namespace nocta {

class NavAgent;
class NavCrowd;
class World;

class Navigation {
 public:
  explicit Navigation(World& world);
  ~Navigation();
  Navigation(const Navigation&) = delete;
  Navigation& operator=(const Navigation&) = delete;

  const NavMesh& mesh() const { return mesh_; }
  // The reason the last build failed, empty when it did not.
  const std::string& buildError() const { return error_; }

  void RequestRebuild() { rebuild_ = true; }
  // Builds now from the enabled surfaces; false when the mesh is empty.
  bool Rebuild();
  // Frame step: a requested rebuild, then every enabled agent moves by dt.
  void Step(float dt);

  // Seconds the last build took (for --stats and the benchmarks).
  double lastBuildSeconds() const { return buildSeconds_; }

 private:
  friend class NavAgent;
  struct AgentSlot;
  void Add(NavAgent& agent);
  void Remove(NavAgent& agent);
  // Puts the agent into the crowd at its object's position (snapped to
  // the mesh); false when it is off the mesh.
  bool Place(NavAgent& agent);
  void Unplace(NavAgent& agent);
  // Sends a placed agent to `onMesh`, a point of the mesh.
  bool RequestMove(NavAgent& agent, Vec3 onMesh);
  void StopMove(NavAgent& agent);
  void MoveAgent(NavAgent& agent, float dt);

  World& world_;
  NavMesh mesh_;
  std::unique_ptr<NavCrowd> crowd_;
  std::vector<NavAgent*> agents_;
  std::string error_;
  bool rebuild_ = false;
  double buildSeconds_ = 0;
};

}  // namespace nocta
