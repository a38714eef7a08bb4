#pragma once
// Generated meshes on the GPU, one per kind, size and segment count, made
// the first time something draws them and kept for the renderer's life
// (a house has a few hundred distinct shapes at most).
#include <cstdint>
#include <unordered_map>

#include "engine/render/MeshBuilder.h"

namespace nocta {

struct GpuMesh {
  unsigned vao = 0, vbo = 0, ibo = 0;
  int indexCount = 0;
};

struct MeshKey {
  MeshKind kind;
  int segments;
  int64_t x, y, z;  // size in tenths of a millimetre
  bool operator==(const MeshKey&) const = default;
};

struct MeshKeyHash {
  size_t operator()(const MeshKey& k) const;
};

class MeshCache {
 public:
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  const GpuMesh& Get(MeshKind kind, Vec3 size, int segments);
  // A static object's own mesh with its baked light (attribute 3). A mesh
  // of a newer bake drops every mesh of older ones.
  const GpuMesh& GetBaked(const BakedMesh& baked);
  size_t size() const { return meshes_.size() + baked_.size(); }
  // How many meshes it has uploaded; an upload leaves no vertex array bound.
  uint64_t uploads() const { return uploads_; }

 private:
  std::unordered_map<MeshKey, GpuMesh, MeshKeyHash> meshes_;
  std::unordered_map<uint64_t, GpuMesh> baked_;
  uint64_t bakedGeneration_ = 0;
  uint64_t uploads_ = 0;
};

}  // namespace nocta
