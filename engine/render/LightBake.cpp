#include "engine/render/LightBake.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Matrix4.h"
#include "engine/render/MeshParts.h"
#include "engine/render/MeshRenderer.h"

namespace nocta {

void LightBake::Describe(TypeBuilder<LightBake>& t) {
  t.field("spacing", &LightBake::spacing)
      .field("dynamicLayers", &LightBake::dynamicLayers)
      .field("occluderLayers", &LightBake::occluderLayers);
}

namespace {

// Content colours are in display space; light adds up linearly.
Vec3 Linear(Color c, float scale = 1) {
  return {c.r * c.r * scale, c.g * c.g * scale, c.b * c.b * scale};
}

Vec3 Mul(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

Matrix4 WorldMatrix(const Object& o) {
  const Transform& t = o.transform();
  Matrix4 local = Matrix4::TRS(t.localPosition(), t.localRotation(), t.localScale());
  return o.parent() ? WorldMatrix(*o.parent()) * local : local;
}

struct StaticMesh {
  MeshRenderer* renderer;
  Matrix4 model;
  int box;   // its own box among the occluders, or -1
  int room;  // which child of the bake's object it lies under
};

struct Gathered {
  std::vector<StaticMesh> meshes;
  RayBoxes boxes;
  std::vector<BakeLight> lights;
};

struct Layers {
  const std::vector<int>& moving;
  const std::vector<int>& occluding;
};

bool OnLayer(const std::vector<int>& layers, int layer) {
  return std::find(layers.begin(), layers.end(), layer) != layers.end();
}

// `room` is -1 for the bake's own object, whose children are the rooms.
void Walk(const Object& o, const Matrix4& parent, bool moving, const Layers& layers, Gathered& out,
          int room) {
  if (!o.activeInHierarchy() || o.isDestroyed()) return;
  const Transform& t = o.transform();
  Matrix4 world = parent * Matrix4::TRS(t.localPosition(), t.localRotation(), t.localScale());
  moving = moving || OnLayer(layers.moving, o.layer());
  // A moving mesh on an occluder layer itself (a leaf, not its knobs:
  // each box costs every ray near it) stops light where it stands.
  bool stops = OnLayer(layers.occluding, o.layer());
  for (auto& c : o.components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (auto* r = dynamic_cast<MeshRenderer*>(c.get())) {
      r->baked.reset();
      bool solid = r->color.a >= 0.999f;
      if (moving) {
        if (stops && solid)
          out.boxes.Add(world, MeshBuilder::HalfExtents(r->mesh, r->size), /*mover=*/true);
        continue;
      }
      int box = solid ? out.boxes.Add(world, MeshBuilder::HalfExtents(r->mesh, r->size)) : -1;
      if (r->lit) out.meshes.push_back({r, world, box, room});
    } else if (auto* l = dynamic_cast<Light*>(c.get()); l && !moving && l->intensity > 0) {
      BakeLight b;
      b.directional = l->type == LightType::kDirectional;
      b.position = world.TransformPoint({});
      b.direction = world.TransformDirection(Vec3::Forward()).Normalized();
      b.color = Linear(l->color, l->intensity);
      b.range = l->range;
      out.lights.push_back(b);
    }
  }
  int index = 0;
  for (auto& child : o.children())
    Walk(*child, world, moving, layers, out, room < 0 ? index++ : room);
}

const Environment* FindEnvironment(const Object& o) {
  if (!o.activeInHierarchy()) return nullptr;
  if (auto* e = o.GetComponent<Environment>(); e && e->isActiveAndEnabled()) return e;
  for (auto& child : o.children())
    if (const Environment* e = FindEnvironment(*child)) return e;
  return nullptr;
}

// The mesh to bake: boxes cut so no cell is much over `spacing` metres in
// the world (the object's scale counts), other shapes as they are built.
MeshData BakeMesh(const MeshRenderer& r, const Matrix4& model, float spacing) {
  if (r.mesh != MeshKind::kBox) return MeshBuilder::Build(r.mesh, r.size, r.segments);
  int div[3];
  for (int a = 0; a < 3; ++a) {
    Vec3 unit;
    unit[a] = 1;
    float metres = std::fabs(r.size[a]) * model.TransformDirection(unit).Length();
    div[a] = std::clamp(static_cast<int>(std::ceil(metres / spacing - 0.01f)), 1, 64);
  }
  return MeshBuilder::GridBox(r.size, div);
}

// Leaves out the triangles no one can see: those lying against another
// static box (a wall's back on its neighbour's, a floor under the walls,
// a cupboard's foot on the floor), then the vertices they alone used.
void DropHidden(MeshData& m, const Matrix4& model, const BakedLight& light, int own) {
  Matrix4 normals = model.Inverse().Transposed();
  std::vector<uint32_t> kept;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    Vec3 p[3];
    for (int k = 0; k < 3; ++k) p[k] = model.TransformPoint(m.vertices[m.indices[t + k]].position);
    Vec3 centre = (p[0] + p[1] + p[2]) / 3;
    Vec3 n = normals.TransformDirection(m.vertices[m.indices[t]].normal).Normalized() * 0.01f;
    // Hidden when its middle and (a hair inside) its corners all are.
    bool hidden = light.Inside(centre + n, own);
    for (int k = 0; k < 3 && hidden; ++k)
      hidden = light.Inside(p[k] + (centre - p[k]) * 0.02f + n, own);
    if (!hidden) kept.insert(kept.end(), m.indices.begin() + t, m.indices.begin() + t + 3);
  }
  std::vector<int> remap(m.vertices.size(), -1);
  std::vector<Vertex> vertices;
  for (uint32_t& i : kept) {
    if (remap[i] < 0) {
      remap[i] = static_cast<int>(vertices.size());
      vertices.push_back(m.vertices[i]);
    }
    i = static_cast<uint32_t>(remap[i]);
  }
  m.vertices = std::move(vertices);
  m.indices = std::move(kept);
}

std::atomic<uint64_t> nextId{1};

// The two in-plane axes of a face in the object's frame, as the lit
// shader's pattern takes them.
Vec2 PatternCoords(Vec3 p, Vec3 n) {
  Vec3 a{std::fabs(n.x), std::fabs(n.y), std::fabs(n.z)};
  if (a.y >= a.x && a.y >= a.z) return {p.x, p.z};
  if (a.x >= a.z) return {p.z, p.y};
  return {p.x, p.y};
}

// Only small meshes join a batch (furniture, trim, lamp parts: many draws of
// a few vertices each). A wall or a floor, cut into many vertices for its
// light, stays a draw of its own that the view and the walls in front can
// leave out: the software rasteriser's cost on the main thread is in the
// vertices it is sent far more than in the draws.
constexpr size_t kMaxBatchedVertices = 64;

// What a batch's members must share: their room, their layer and
// everything the draw takes from the material.
struct BatchKey {
  int room, layer, pattern;
  std::array<float, 10> material;
  bool operator<(const BatchKey& o) const {
    return std::tie(room, layer, pattern, material) <
           std::tie(o.room, o.layer, o.pattern, o.material);
  }
};

// Joins each room's solid baked meshes of one material into one mesh in
// world space, so a room costs a few draws rather than one per mesh.
// `made[i]` is the baked mesh of `meshes[i]`.
void Batch(const std::vector<StaticMesh>& meshes,
           const std::vector<std::shared_ptr<BakedMesh>>& made, uint64_t generation) {
  std::map<BatchKey, std::vector<size_t>> groups;
  for (size_t i = 0; i < meshes.size(); ++i) {
    const StaticMesh& m = meshes[i];
    const MeshRenderer& r = *m.renderer;
    size_t vertices = made[i]->mesh.vertices.size();
    if (r.color.a < 0.999f || vertices == 0 || vertices > kMaxBatchedVertices) continue;
    // Plain meshes take their colour into the batch's light (see
    // StaticBatch::coloured), so they need not share it.
    BatchKey k{m.room, r.object().layer(), static_cast<int>(r.pattern), {}};
    if (r.pattern != Pattern::kNone)
      k.material = {r.color.r,        r.color.g,     r.color.b,        r.emission.r,
                    r.emission.g,     r.emission.b,  r.patternColor.r, r.patternColor.g,
                    r.patternColor.b, r.patternScale};
    groups[k].push_back(i);
  }
  for (auto& [key, members] : groups) {
    if (members.size() < 2) continue;
    auto batch = std::make_shared<StaticBatch>();
    BakedMesh& out = batch->mesh;
    out.id = nextId.fetch_add(1);
    out.generation = generation;
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    batch->coloured = key.pattern != static_cast<int>(Pattern::kNone);
    bool coloured = batch->coloured;
    for (size_t index : members) {
      const StaticMesh* m = &meshes[index];
      const BakedMesh& b = *made[index];
      const MeshRenderer& r = *m->renderer;
      Vec3 albedo = Linear(r.color), emission = Linear(r.emission);
      Matrix4 normals = m->model.Inverse().Transposed();
      auto base = static_cast<uint32_t>(out.mesh.vertices.size());
      for (size_t i = 0; i < b.mesh.vertices.size(); ++i) {
        Vertex v = b.mesh.vertices[i];
        v.position = m->model.TransformPoint(v.position);
        v.normal = normals.TransformDirection(v.normal).Normalized();
        for (int a = 0; a < 3; ++a) {
          lo[a] = std::min(lo[a], v.position[a]);
          hi[a] = std::max(hi[a], v.position[a]);
        }
        out.mesh.vertices.push_back(v);
        out.light.push_back(coloured ? b.light[i] : Mul(b.light[i], albedo) + emission);
      }
      for (uint32_t i : b.mesh.indices) out.mesh.indices.push_back(base + i);
    }
    batch->members = static_cast<int>(members.size());
    batch->center = (lo + hi) * 0.5f;
    batch->extent = (hi - lo) * 0.5f;
    CutIntoParts(out, Matrix4::Identity());
    for (size_t index : members) made[index]->batch = batch;
  }
}

// A baked vertex's light is the mean over a patch this share of the
// spacing about it (BakedLight::AtPatch).
constexpr float kPatchShare = 0.3f;

}  // namespace

void LightBake::Bake() {
  auto t0 = std::chrono::steady_clock::now();
  Gathered g;
  const Object& root = object();
  Walk(root, root.parent() ? WorldMatrix(*root.parent()) : Matrix4::Identity(), false,
       Layers{dynamicLayers, occluderLayers}, g, -1);
  // The scene's ambient light, as the renderer takes it: the first
  // active environment.
  const Environment* env = nullptr;
  for (Scene* s : {&root.world().activeScene(), &root.world().persistentScene()})
    for (auto& r : s->roots())
      if (!env) env = FindEnvironment(*r);
  Vec3 ambient = Linear(env ? env->ambientColor : Environment{}.ambientColor);
  light_ = std::make_unique<BakedLight>(std::move(g.boxes), std::move(g.lights), ambient);
  probes_.clear();

  uint64_t generation = nextId.fetch_add(1);
  meshes_ = vertices_ = 0;
  float cell = std::max(spacing, 0.05f);
  std::vector<std::shared_ptr<BakedMesh>> made;
  for (const StaticMesh& m : g.meshes) {
    auto b = std::make_shared<BakedMesh>();
    b->mesh = BakeMesh(*m.renderer, m.model, cell);
    DropHidden(b->mesh, m.model, *light_, m.box);
    b->id = nextId.fetch_add(1);
    b->generation = generation;
    // Normals by the inverse transpose, so a scaled box's faces keep
    // facing the right way.
    Matrix4 normals = m.model.Inverse().Transposed();
    b->light.reserve(b->mesh.vertices.size());
    for (const Vertex& v : b->mesh.vertices) {
      Vec3 p = m.model.TransformPoint(v.position);
      Vec3 n = normals.TransformDirection(v.normal).Normalized();
      b->light.push_back(light_->AtPatch(p, n, cell * kPatchShare));
    }
    for (Vertex& v : b->mesh.vertices) v.uv = PatternCoords(v.position, v.normal);
    std::copy(m.model.m, m.model.m + 16, b->placed.begin());
    CutIntoParts(*b, m.model);
    vertices_ += static_cast<int>(b->light.size());
    ++meshes_;
    made.push_back(b);
    m.renderer->baked = std::move(b);
  }
  Batch(g.meshes, made, generation);
  seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  Log::Info("Light bake: " + std::to_string(meshes_) + " meshes, " + std::to_string(vertices_) +
            " vertices, " + std::to_string(static_cast<int>(seconds_ * 1000)) + " ms");
}

const LightBake::Cell& LightBake::ProbeCell(int x, int y, int z) {
  auto key = (static_cast<uint64_t>(static_cast<uint32_t>(x) & 0x1fffff) << 42) |
             (static_cast<uint64_t>(static_cast<uint32_t>(y) & 0x1fffff) << 21) |
             (static_cast<uint64_t>(static_cast<uint32_t>(z) & 0x1fffff));
  auto it = probes_.find(key);
  if (it != probes_.end()) return it->second;
  Vec3 p{x * kProbeCell, y * kProbeCell, z * kProbeCell};
  Cell c{light_->Probe(p), !light_->Inside(p, -1, /*movers=*/true)};
  return probes_.emplace(key, c).first->second;
}

const AmbientCube* LightBake::Probe(Vec3 p) {
  if (!light_) return nullptr;
  // The cells this call reads, each looked up once: the six samples
  // around `p` share most of their corners.
  struct Seen {
    int x, y, z;
    const Cell* cell;
  };
  std::array<Seen, 32> seen;
  size_t seenCount = 0;
  auto cell = [&](int x, int y, int z) -> const Cell& {
    for (size_t i = 0; i < seenCount; ++i)
      if (seen[i].x == x && seen[i].y == y && seen[i].z == z) return *seen[i].cell;
    const Cell& c = ProbeCell(x, y, z);
    if (seenCount < seen.size()) seen[seenCount++] = {x, y, z, &c};
    return c;
  };
  // Face `face` of the cube blended from the cells around `q`; false when
  // every corner is in a wall.
  auto blend = [&](Vec3 q, int face, Vec3& out) {
    float fx = q.x / kProbeCell, fy = q.y / kProbeCell, fz = q.z / kProbeCell;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy)),
        z0 = static_cast<int>(std::floor(fz));
    float tx = fx - x0, ty = fy - y0, tz = fz - z0;
    Vec3 sum{};
    float weight = 0;
    for (int k = 0; k < 8; ++k) {
      int dx = k & 1, dy = (k >> 1) & 1, dz = (k >> 2) & 1;
      const Cell& c = cell(x0 + dx, y0 + dy, z0 + dz);
      if (!c.valid) continue;
      float w = (dx ? tx : 1 - tx) * (dy ? ty : 1 - ty) * (dz ? tz : 1 - tz);
      sum += c.cube[face] * w;
      weight += w;
    }
    if (weight <= 1e-4f) return false;
    out = sum / weight;
    return true;
  };
  // The light arriving from each side is read half a cell towards that
  // side, so the two faces of a thin shut leaf take the light of the two
  // rooms they face rather than both rooms' mixed.
  AmbientCube sum{};
  bool own = false;
  AmbientCube point;
  for (int face = 0; face < 6; ++face) {
    Vec3 q = p;
    q[face / 2] += (face % 2 == 0 ? 0.5f : -0.5f) * kProbeCell;
    if (blend(q, face, sum[face]) || blend(p, face, sum[face])) continue;
    if (!own) point = light_->Probe(p);  // every corner in a wall: the point itself
    own = true;
    sum[face] = point[face];
  }
  blended_ = sum;
  return &blended_;
}

}  // namespace nocta
