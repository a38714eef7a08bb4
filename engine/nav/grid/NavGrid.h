#pragma once
// The walkable grid: the navigation backend of builds without Recast and
// Detour (the browser build). The level's triangles are voxelised into
// columns of solid spans; the top of a span that faces up enough and has an
// agent's height of room above it is a walkable cell, so a column holds one
// cell for every floor over it (both storeys of the house, a stair's ramp
// over the hall). Cells link to the cells of the four neighbouring columns
// that an agent can step to (within the climb, with room for its height);
// the cells near a wall, a drop or a carved box are eroded by the agent's
// radius, and small islands (a table top) are dropped.
//
// Paths are A* over the cells, eight ways, and then pulled straight by line
// of sight over the cells, so a path is a short list of corners.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"

namespace nocta {

class NavGrid {
 public:
  static constexpr int kNoCell = -1;
  // Directions of the links: +x, +z, -x, -z (the opposite of d is d ^ 2).
  static constexpr int kDx[4] = {1, 0, -1, 0};
  static constexpr int kDz[4] = {0, 1, 0, -1};

  struct Cell {
    float y;        // the floor's height at the column's centre
    uint16_t x, z;  // the column
    int link[4];    // the cell stepped to in each direction, or kNoCell
  };

  // False, with the reason, when nothing is walkable or the input is bad.
  bool Build(const NavGeometry& geometry, const std::vector<NavBox>& carved,
             const NavBuildSettings& settings, std::string* error);

  int cellCount() const { return static_cast<int>(cells_.size()); }
  const Cell& cell(int i) const { return cells_[i]; }
  size_t memoryBytes() const;
  float cellSize() const { return cs_; }

  // The cell of the mesh nearest `p` within `reach` and the point of it
  // nearest `p`; kNoCell when none. A point right over a cell counts its
  // height only beyond the climb, so a point at eye height finds its floor.
  int Nearest(Vec3 p, Vec3 reach, Vec3* out) const;
  // The goal `to` on `toCell` as reached from `fromCell`: itself, or when it
  // cannot be reached, the reachable point nearest it (written to `to`).
  int Reachable(int fromCell, int toCell, Vec3* to) const;
  // The corners of a path from `from` (on cell `fromCell`) to `to` (on
  // `toCell`), both ends included, and the cell of each. An unreachable
  // goal is replaced by the reachable point nearest it.
  void Path(int fromCell, Vec3 from, int toCell, Vec3 to, std::vector<Vec3>* corners,
            std::vector<int>* cornerCells = nullptr) const;
  // Whether the straight line from `from` on `cell` to `to` on `toCell`
  // stays on linked cells all the way.
  bool Visible(int cell, Vec3 from, Vec3 to, int toCell) const;
  // Walks from `from` on `cell` towards `to` over the cells; where a link is
  // missing it slides along that edge. Returns the cell reached and writes
  // the point (with the floor's height) to `reached`.
  int Move(int cell, Vec3 from, Vec3 to, Vec3* reached) const;
  // The floor's height at (x, z) over `cell`, between its neighbours' heights.
  float HeightAt(int cell, float x, float z) const;
  Vec3 Centre(int cell) const;

 private:
  struct Walked {
    int cell;         // the last cell entered
    float t;          // how far along the segment the walk got (1: all of it)
    int blockedAxis;  // 0 x, 1 z, -1 none
  };
  // Follows the segment column by column over the links.
  Walked Walk(int cell, Vec3 from, Vec3 to) const;
  int Step(int cell, int dx, int dz) const;
  // `p` moved into the cell's column (on its edge when outside it).
  Vec3 InColumn(int cell, Vec3 p) const;
  int NearestInComponent(int component, Vec3 p) const;
  template <class F>
  void ForEachMove(int cell, F&& f) const;  // f(next cell, length of the step)
  // Path lengths from `source` to every cell (infinite where unreachable).
  void Distances(int source, std::vector<float>& dist) const;
  // Distances from a few far-apart cells, which A* uses to see that a goal
  // over its head is a long way round by the stairs.
  void PlaceLandmarks();
  static constexpr int kLandmarks = 3;

  float cs_ = 0.1f;
  float originX_ = 0, originZ_ = 0;
  int width_ = 0, depth_ = 0;
  std::vector<int> columnStart_;  // cells of column c: [columnStart_[c], columnStart_[c + 1])
  std::vector<Cell> cells_;
  std::vector<int> component_;  // connected part of each cell
  std::vector<std::vector<float>> landmarks_;
  float climb_ = 0.35f;

  // Search scratch, kept between queries (the engine is single-threaded).
  mutable std::vector<float> cost_;
  mutable std::vector<int> from_;
  mutable std::vector<uint32_t> seen_;
  mutable uint32_t search_ = 0;
};

}  // namespace nocta
