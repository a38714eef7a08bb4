#include "engine/render/MeshParts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>

namespace nocta {

void CutIntoParts(BakedMesh& baked, const Matrix4& model) {
  baked.parts.clear();
  MeshData& m = baked.mesh;
  size_t triangles = m.indices.size() / 3;
  if (triangles < kMinPartedTriangles) return;
  // Each triangle goes to the cell of the world grid its centre lies in.
  std::map<std::tuple<int, int, int>, std::vector<uint32_t>> cells;
  for (size_t t = 0; t < triangles; ++t) {
    Vec3 c;
    for (int k = 0; k < 3; ++k) c = c + m.vertices[m.indices[t * 3 + k]].position;
    Vec3 w = model.TransformPoint(c / 3);
    auto cell = [](float v) { return static_cast<int>(std::floor(v / kPartSize)); };
    cells[{cell(w.x), cell(w.y), cell(w.z)}].push_back(static_cast<uint32_t>(t));
  }
  if (cells.size() < 2) return;
  // Each part's vertices together (one shared on a cut is copied into
  // each part that uses it), so a part's draw shades only its own.
  std::vector<uint32_t> indices;
  std::vector<Vertex> vertices;
  std::vector<Vec3> light;
  indices.reserve(m.indices.size());
  std::vector<uint32_t> remap(m.vertices.size());
  std::vector<uint32_t> owner(m.vertices.size(), UINT32_MAX);  // the part that copied it
  for (auto& [key, list] : cells) {
    MeshPart part;
    part.first = static_cast<uint32_t>(indices.size());
    part.firstVertex = static_cast<uint32_t>(vertices.size());
    auto number = static_cast<uint32_t>(baked.parts.size());
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (uint32_t t : list)
      for (int k = 0; k < 3; ++k) {
        uint32_t i = m.indices[t * 3 + k];
        if (owner[i] != number) {
          owner[i] = number;
          remap[i] = static_cast<uint32_t>(vertices.size());
          vertices.push_back(m.vertices[i]);
          if (i < baked.light.size()) light.push_back(baked.light[i]);
        }
        indices.push_back(remap[i]);
        for (int a = 0; a < 3; ++a) {
          lo[a] = std::min(lo[a], m.vertices[i].position[a]);
          hi[a] = std::max(hi[a], m.vertices[i].position[a]);
        }
      }
    part.count = static_cast<uint32_t>(indices.size()) - part.first;
    part.lastVertex = static_cast<uint32_t>(vertices.size()) - 1;
    part.center = (lo + hi) * 0.5f;
    part.extent = (hi - lo) * 0.5f;
    baked.parts.push_back(part);
  }
  m.indices = std::move(indices);
  m.vertices = std::move(vertices);
  if (!baked.light.empty()) baked.light = std::move(light);
}

}  // namespace nocta
