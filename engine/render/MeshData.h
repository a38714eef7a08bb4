#pragma once
// Geometry as the renderer uploads it: triangle lists with one normal per
// face (vertices are not shared across faces, which is what makes shading
// flat), counter-clockwise in the world's own sense: for a triangle a, b, c
// the cross product (b - a) × (c - a) points out of the solid.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace nocta {

struct Vertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  // Radius of a sphere about the local origin that holds every vertex, for
  // view culling.
  float boundingRadius = 0;
};

// A mesh of one static object with the light baked for each of its
// vertices (linear, before exposure). `id` is unique for the program's
// life, so a GPU copy can be keyed by it; `generation` names the bake that
// made it (a newer bake's meshes replace an older one's).
struct BakedMesh {
  MeshData mesh;
  std::vector<Vec3> light;  // one per vertex of `mesh`
  uint64_t id = 0, generation = 0;
};

}  // namespace nocta
