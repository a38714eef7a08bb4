#pragma once
// A navigation mesh: the walkable surface of a level, built from the level's
// triangles by voxelising them for an agent of a given size, and queried for
// nearest points and paths.
//
// Built once per level load. Boxes passed as `carved` are left out of the
// walkable surface entirely (a room the hunter must never enter).
//
// Recast/Detour implement it (engine/nav/detour); nothing of theirs shows
// here, so only that folder includes them.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace nocta {

struct NavBuildSettings {
  float cellSize = 0.1f;     // horizontal voxel size
  float cellHeight = 0.05f;  // vertical voxel size
  float agentHeight = 1.8f;
  float agentRadius = 0.3f;
  float agentMaxClimb = 0.35f;  // a stair step the agent walks up
  float agentMaxSlope = 45;     // degrees
};

// Triangles in world space. A triangle is walkable when it faces up enough:
// listed (a, b, c), it faces along (b - a) x (c - a) as the builder reckons
// it, which for this y-up world is clockwise seen from above.
struct NavGeometry {
  std::vector<Vec3> vertices;
  std::vector<int> triangles;  // three indices a triangle
  // Adds the 12 triangles of a box given by its 8 world corners, in the
  // order of the corner bits (x, y, z: bit 0 is +x, bit 1 +y, bit 2 +z).
  void AddBox(const Vec3 (&corners)[8]);
};

struct NavBox {
  Vec3 min, max;
};

// Why `geometry` and `settings` cannot make a mesh (nothing to walk on, a
// size that is not positive, a triangle naming no vertex), or null when
// they can. Both builders check their input with it (inline: each backend
// is a library of its own beside the engine).
inline const char* NavInputError(const NavGeometry& geometry, const NavBuildSettings& s) {
  if (geometry.triangles.empty()) return "no geometry to walk on";
  if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !(s.agentRadius >= 0) || !(s.agentHeight > 0))
    return "cell sizes and the agent's height must be positive";
  const int n = static_cast<int>(geometry.vertices.size());
  for (int i : geometry.triangles)
    if (i < 0 || i >= n) return "a triangle names no vertex";
  return nullptr;
}

class NavMesh {
 public:
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Replaces the mesh. False, with the reason in `error`, when the geometry
  // has nothing walkable or a build step fails; the old mesh is then gone.
  bool Build(const NavGeometry& geometry, const std::vector<NavBox>& carved,
             const NavBuildSettings& settings, std::string* error);
  bool empty() const { return !impl_; }
  // Polygons of the mesh.
  int polygonCount() const;
  // Bytes the built mesh holds (for --stats and the benchmarks).
  size_t memoryBytes() const;

  // The nearest point on the mesh within `reach` (half extents of a search
  // box) of `p`; false when there is none.
  bool NearestPoint(Vec3 p, Vec3 reach, Vec3* out) const;
  // The corners of a path over the mesh from `from` to `to` (both snapped to
  // the mesh first); false when either end is off the mesh. A goal that
  // cannot be reached gives the path to the nearest reachable point.
  bool FindPath(Vec3 from, Vec3 to, std::vector<Vec3>* corners) const;

  const NavBuildSettings& settings() const { return settings_; }

  // Search reach (half extents) for snapping a point to the mesh: a point at
  // eye height still finds its floor, and a goal well inside a carved room
  // still finds the nearest point outside it.
  Vec3 defaultReach() const { return {4, 4, 4}; }

  // The backend's own data, for its half of the agents (NavCrowd).
  struct Impl;
  const Impl* impl() const { return impl_.get(); }

 private:
  std::unique_ptr<Impl> impl_;
  NavBuildSettings settings_;
};

}  // namespace nocta
