#pragma once
// The grid backend's mesh data, shared by its mesh and its crowd.
#include "engine/nav/NavMesh.h"
#include "engine/nav/grid/NavGrid.h"

namespace nocta {

struct NavMesh::Impl {
  NavGrid grid;
};

}  // namespace nocta
