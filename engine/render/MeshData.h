#pragma once
// Geometry as the renderer uploads it: triangle lists with one normal per
// face (vertices are not shared across faces, which is what makes shading
// flat), counter-clockwise in the world's own sense: for a triangle a, b, c
// the cross product (b - a) × (c - a) points out of the solid.
#include <array>
#include <cstdint>
#include <memory>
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
struct StaticBatch;

// Each vertex's uv holds its pattern's coordinates in metres of the
// object's own frame (before the pattern's scale), so a batch drawn in
// world space shows the patterns its members show alone.
// A run of a mesh's index list, the vertices it uses (firstVertex ...
// lastVertex) and the box about its triangles (centre and half size in the
// mesh's own frame): see MeshParts.h.
struct MeshPart {
  uint32_t first = 0, count = 0, firstVertex = 0, lastVertex = 0;
  Vec3 center, extent;
};

struct BakedMesh {
  MeshData mesh;
  std::vector<Vec3> light;  // one per vertex of `mesh`
  uint64_t id = 0, generation = 0;
  // The batch this mesh is drawn in while its object stays where the bake
  // found it (`placed`, its world matrix), or null.
  std::shared_ptr<const StaticBatch> batch;
  std::array<float, 16> placed{};
  // Empty: the mesh draws whole.
  std::vector<MeshPart> parts;
};

// The static meshes of one room that share a material, as one mesh in
// world space with their baked light: one draw for all of them. `members`
// counts them; `center` and `extent` bound them (world-aligned box).
// Unless `coloured`, each vertex's light already holds its mesh's colour
// times the light plus its glow (linear), and the batch draws in white:
// plain meshes of any colours share one batch. Patterned ones keep their
// material's colours, which the pattern mixes per pixel.
struct StaticBatch {
  BakedMesh mesh;
  int members = 0;
  Vec3 center, extent;
  bool coloured = true;
};

}  // namespace nocta
