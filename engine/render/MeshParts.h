#pragma once
// Cuts a large baked mesh into parts of about kPartSize metres, each a run
// of its index list with its own bounds, so the view and the occlusion
// test can leave out the parts of a floor, a ceiling or a room's batch
// that do not show rather than send all of it. On the software rasteriser
// a draw costs about as much as twenty triangles, so only meshes of many
// triangles are cut. The triangles stay the same; only their order and
// the order of the vertices change (a vertex on a cut is copied into each
// part using it).
#include "engine/render/Matrix4.h"
#include "engine/render/MeshData.h"

namespace nocta {

constexpr float kPartSize = 2.4f;           // metres
constexpr size_t kMinPartedTriangles = 96;  // fewer: one draw
// Fills `mesh.parts` (left empty when one part would do); `model` places
// the mesh in the world, where the parts are measured.
void CutIntoParts(BakedMesh& mesh, const Matrix4& model);

}  // namespace nocta
