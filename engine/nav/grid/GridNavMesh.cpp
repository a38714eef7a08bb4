// The navigation mesh on our walkable grid (builds without Recast/Detour).
#include "engine/nav/grid/GridImpl.h"

namespace nocta {

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;

bool NavMesh::Build(const NavGeometry& geometry, const std::vector<NavBox>& carved,
                    const NavBuildSettings& settings, std::string* error) {
  impl_.reset();
  settings_ = settings;
  auto impl = std::make_unique<Impl>();
  if (!impl->grid.Build(geometry, carved, settings, error)) return false;
  impl_ = std::move(impl);
  return true;
}

int NavMesh::polygonCount() const { return impl_ ? impl_->grid.cellCount() : 0; }

size_t NavMesh::memoryBytes() const { return impl_ ? impl_->grid.memoryBytes() : 0; }

bool NavMesh::NearestPoint(Vec3 p, Vec3 reach, Vec3* out) const {
  return impl_ && impl_->grid.Nearest(p, reach, out) != NavGrid::kNoCell;
}

bool NavMesh::FindPath(Vec3 from, Vec3 to, std::vector<Vec3>* corners) const {
  if (!impl_) return false;
  const NavGrid& grid = impl_->grid;
  Vec3 a, b;
  int start = grid.Nearest(from, defaultReach(), &a);
  int goal = grid.Nearest(to, defaultReach(), &b);
  if (start == NavGrid::kNoCell || goal == NavGrid::kNoCell) return false;
  std::vector<Vec3> path;
  grid.Path(start, a, goal, b, &path);
  if (corners) *corners = std::move(path);
  return true;
}

}  // namespace nocta
