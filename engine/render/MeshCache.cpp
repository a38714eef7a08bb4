#include "engine/render/MeshCache.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstddef>

#include "engine/render/GpuContext.h"

namespace nocta {

size_t MeshKeyHash::operator()(const MeshKey& k) const {
  uint64_t h = static_cast<uint64_t>(k.kind) * 0x9e3779b97f4a7c15ull;
  h ^= static_cast<uint64_t>(k.segments);
  for (int64_t v : {k.x, k.y, k.z}) h = (h ^ static_cast<uint64_t>(v)) * 0x100000001b3ull;
  return static_cast<size_t>(h ^ h >> 32);
}

MeshCache::~MeshCache() {
  if (!GpuContext::current()) return;
  for (auto& [key, m] : meshes_) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    glDeleteVertexArrays(1, &m.vao);
  }
}

const GpuMesh& MeshCache::Get(MeshKind kind, Vec3 size, int segments) {
  // Sizes to a tenth of a millimetre, so equal shapes written with rounding
  // noise share one mesh; segments only matter for round shapes.
  auto q = [](float v) { return static_cast<int64_t>(std::llround(v * 1e4f)); };
  bool round =
      kind == MeshKind::kSphere || kind == MeshKind::kCylinder || kind == MeshKind::kCapsule;
  MeshKey key{kind, round ? segments : 0, q(size.x), q(size.y), q(size.z)};
  auto it = meshes_.find(key);
  if (it != meshes_.end()) return it->second;
  MeshData d = MeshBuilder::Build(kind, size, segments);
  GpuMesh m;
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ibo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * sizeof(Vertex)),
               d.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * 4),
               d.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  glBindVertexArray(0);
  m.indexCount = static_cast<int>(d.indices.size());
  return meshes_.emplace(key, m).first->second;
}

}  // namespace nocta
