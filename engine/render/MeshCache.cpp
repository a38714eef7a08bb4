#include "engine/render/MeshCache.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/render/GpuContext.h"

namespace nocta {

size_t MeshKeyHash::operator()(const MeshKey& k) const {
  uint64_t h = static_cast<uint64_t>(k.kind) * 0x9e3779b97f4a7c15ull;
  h ^= static_cast<uint64_t>(k.segments);
  for (int64_t v : {k.x, k.y, k.z}) h = (h ^ static_cast<uint64_t>(v)) * 0x100000001b3ull;
  return static_cast<size_t>(h ^ h >> 32);
}

namespace {

void Delete(GpuMesh& m) {
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ibo);
  glDeleteVertexArrays(1, &m.vao);
}

// Uploads interleaved vertices of `floats` floats each: position, normal
// and uv first, then (with 11) the light.
GpuMesh Upload(const std::vector<float>& data, int floats, const std::vector<uint32_t>& indices) {
  GpuMesh m;
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ibo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(),
               GL_STATIC_DRAW);
  const int sizes[4] = {3, 3, 2, 3};
  int offset = 0;
  for (int a = 0; a < (floats > 8 ? 4 : 3); ++a) {
    glEnableVertexAttribArray(static_cast<GLuint>(a));
    glVertexAttribPointer(static_cast<GLuint>(a), sizes[a], GL_FLOAT, GL_FALSE,
                          floats * static_cast<int>(sizeof(float)),
                          reinterpret_cast<const void*>(static_cast<size_t>(offset) * 4));
    offset += sizes[a];
  }
  glBindVertexArray(0);
  m.indexCount = static_cast<int>(indices.size());
  return m;
}

void Append(std::vector<float>& out, const Vertex& v) {
  out.insert(out.end(), {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y,
                         v.normal.z, v.uv.x, v.uv.y});
}

}  // namespace

MeshCache::~MeshCache() {
  if (!GpuContext::current()) return;
  for (auto& [key, m] : meshes_) Delete(m);
  for (auto& [key, m] : baked_) Delete(m);
}

const GpuMesh& MeshCache::GetBaked(const BakedMesh& b) {
  if (b.generation > bakedGeneration_) {
    for (auto& [key, m] : baked_) Delete(m);
    baked_.clear();
    bakedGeneration_ = b.generation;
  }
  auto it = baked_.find(b.id);
  if (it != baked_.end()) return it->second;
  std::vector<float> data;
  data.reserve(b.mesh.vertices.size() * 11);
  for (size_t i = 0; i < b.mesh.vertices.size(); ++i) {
    Append(data, b.mesh.vertices[i]);
    Vec3 l = i < b.light.size() ? b.light[i] : Vec3{};
    data.insert(data.end(), {l.x, l.y, l.z});
  }
  ++uploads_;
  return baked_.emplace(b.id, Upload(data, 11, b.mesh.indices)).first->second;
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
  std::vector<float> data;
  data.reserve(d.vertices.size() * 8);
  for (const Vertex& v : d.vertices) Append(data, v);
  ++uploads_;
  GpuMesh m = Upload(data, 8, d.indices);
  return meshes_.emplace(key, m).first->second;
}

}  // namespace nocta
