#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace nocta {

namespace {
float MaxScale(const Matrix4& m) {
  auto len = [&](int c) {
    return std::sqrt(m.m[c * 4] * m.m[c * 4] + m.m[c * 4 + 1] * m.m[c * 4 + 1] +
                     m.m[c * 4 + 2] * m.m[c * 4 + 2]);
  };
  return std::max({len(0), len(1), len(2)});
}

// The world-aligned half size of a box of half size `h` about the local
// origin, placed by `m`.
Vec3 WorldExtent(const Matrix4& m, Vec3 h) {
  Vec3 e;
  for (int row = 0; row < 3; ++row)
    e[row] = std::fabs(m.at(row, 0)) * h.x + std::fabs(m.at(row, 1)) * h.y +
             std::fabs(m.at(row, 2)) * h.z;
  return e;
}

// Whether bounds reach inside all six planes of a view volume: the box's
// or the sphere's reach towards each, whichever is tighter (a long wall's
// box, a turned chair's sphere).
bool InView(const float (*planes)[4], Vec3 center, float radius, Vec3 extent) {
  for (int p = 0; p < 6; ++p) {
    const float* pl = planes[p];
    float reach = std::min(radius, std::fabs(pl[0]) * extent.x + std::fabs(pl[1]) * extent.y +
                                       std::fabs(pl[2]) * extent.z);
    if (pl[0] * center.x + pl[1] * center.y + pl[2] * center.z + pl[3] < -reach) return false;
  }
  return true;
}

Vec3 Min(Vec3 a, Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vec3 Max(Vec3 a, Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

// From `p` to the nearest point of the box, 0 inside it.
float DistanceToBox(Vec3 p, Vec3 center, Vec3 extent) {
  Vec3 d;
  for (int i = 0; i < 3; ++i) d[i] = std::max(0.0f, std::fabs(p[i] - center[i]) - extent[i]);
  return d.Length();
}
}  // namespace

void RenderQueue::Gather(World& world) {
  cameras_.clear();
  items_.clear();
  lights_.clear();
  texts_.clear();
  points_.clear();
  environment_ = nullptr;
  bake_ = nullptr;
  batchItems_.clear();
  batchSeen_.clear();
  batchIndex_.clear();
  for (Scene* s : {&world.activeScene(), &world.persistentScene()})
    for (auto& root : s->roots()) Walk(*root, Matrix4::Identity(), false);
  for (size_t i = 0; i < batchItems_.size(); ++i)
    if (batchSeen_[i] != batchItems_[i].batch->members) batchSeen_[i] = -1;
  std::stable_sort(cameras_.begin(), cameras_.end(),
                   [](Camera* a, Camera* b) { return a->depth < b->depth; });
  for (auto& l : lights_)
    if (l.light->type == LightType::kPoint) points_.push_back(&l);
}

void RenderQueue::Walk(Object& o, const Matrix4& parent, bool underCanvas) {
  if (!o.activeInHierarchy() || o.isDestroyed()) return;
  const Transform& t = o.transform();
  Matrix4 world = parent * Matrix4::TRS(t.localPosition(), t.localRotation(), t.localScale());
  // Exact type checks are far cheaper than a cast per component per frame.
  static const TypeInfo* kMesh = &TypeOf<MeshRenderer>();
  static const TypeInfo* kLight = &TypeOf<Light>();
  static const TypeInfo* kCamera = &TypeOf<Camera>();
  static const TypeInfo* kEnvironment = &TypeOf<Environment>();
  static const TypeInfo* kBake = &TypeOf<LightBake>();
  static const TypeInfo* kText = &TypeOf<Text>();
  static const TypeInfo* kCanvas = &TypeOf<Canvas>();
  // A canvas's widgets are the interface's, whether it is live or not.
  for (auto& c : o.components()) underCanvas = underCanvas || &c->type() == kCanvas;
  for (auto& c : o.components()) {
    if (!c->isActiveAndEnabled()) continue;
    const TypeInfo* type = &c->type();
    if (type == kMesh) {
      auto* r = static_cast<MeshRenderer*>(c.get());
      DrawItem item;
      item.renderer = r;
      item.model = world;
      item.center = world.TransformPoint({});
      item.radius = MeshBuilder::BoundingRadius(r->mesh, r->size) * MaxScale(world);
      item.extent = WorldExtent(world, MeshBuilder::HalfExtents(r->mesh, r->size));
      item.layer = o.layer();
      items_.push_back(item);
      if (r->baked && r->baked->batch) CountBatchMember(*r->baked, world, item);
    } else if (type == kLight) {
      lights_.push_back({static_cast<Light*>(c.get()), world.TransformPoint({}),
                         world.TransformDirection(Vec3::Forward()).Normalized()});
    } else if (type == kCamera) {
      cameras_.push_back(static_cast<Camera*>(c.get()));
    } else if (type == kEnvironment && !environment_) {
      environment_ = static_cast<Environment*>(c.get());
    } else if (type == kBake && !bake_) {
      // Baked when first drawn: its meshes, walked next, take their light.
      auto* b = static_cast<LightBake*>(c.get());
      if (!b->baked()) b->Bake();
      bake_ = b;
    } else if (type == kText && !underCanvas) {
      auto* text = static_cast<Text*>(c.get());
      if (!text->text().empty() && text->color.a > 0 && text->fontSize > 0)
        texts_.push_back({text, world, o.layer()});
    }
  }
  for (auto& child : o.children()) Walk(*child, world, underCanvas);
}

void RenderQueue::CountBatchMember(const BakedMesh& baked, const Matrix4& world,
                                   const DrawItem& member) {
  const StaticBatch* b = baked.batch.get();
  auto [it, fresh] = batchIndex_.try_emplace(b, static_cast<int>(batchItems_.size()));
  if (fresh) {
    DrawItem item = member;
    item.batch = b;
    item.model = Matrix4::Identity();
    item.center = b->center;
    item.extent = b->extent;
    item.radius = b->extent.Length();
    batchItems_.push_back(item);
    batchSeen_.push_back(0);
  }
  int& seen = batchSeen_[it->second];
  if (seen < 0) return;
  // Moved (or scaled) since the bake: the batch would draw it where it was.
  for (int k = 0; k < 16; ++k)
    if (std::fabs(world.m[k] - baked.placed[k]) > 1e-4f) {
      seen = -1;
      return;
    }
  ++seen;
}

const LightItem* RenderQueue::directional() const {
  const LightItem* best = nullptr;
  for (auto& l : lights_)
    if (l.light->type == LightType::kDirectional &&
        (!best || l.light->intensity > best->light->intensity))
      best = &l;
  return best;
}

void RenderQueue::Select(const Camera& camera, float aspect, std::vector<DrawItem*>& solid,
                         std::vector<DrawItem*>& seeThrough) {
  solid.clear();
  seeThrough.clear();
  Matrix4 vp = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
  // The six planes of the view volume from the rows of the clip matrix
  // (x, y and z each within ±w), normalised so distances are metres.
  float planes[6][4];
  for (int p = 0; p < 6; ++p) {
    int row = p / 2;
    float sign = p % 2 ? -1.0f : 1.0f;
    float len = 0;
    for (int c = 0; c < 4; ++c) {
      planes[p][c] = vp.at(3, c) + sign * vp.at(row, c);
      if (c < 3) len += planes[p][c] * planes[p][c];
    }
    len = std::sqrt(len);
    for (float& v : planes[p]) v /= len > 0 ? len : 1;
  }
  Vec3 eye = camera.transform().position();
  inView_.clear();
  for (auto& item : items_) {
    if (!camera.SeesLayer(item.layer)) continue;
    if (!InView(planes, item.center, item.radius, item.extent)) continue;
    item.distance = Distance(eye, item.center);
    item.nearDistance = DistanceToBox(eye, item.center, item.extent);
    inView_.push_back(&item);
  }
  if (occlusionCulling) CullHidden(camera, aspect);
  // Members of whole batches give way to their batch's one draw.
  batchTaken_.assign(batchItems_.size(), false);
  size_t kept = 0;
  for (DrawItem* item : inView_) {
    const BakedMesh* baked = item->renderer->baked.get();
    if (staticBatching && baked && baked->batch) {
      int i = batchIndex_.at(baked->batch.get());
      if (batchSeen_[i] >= 0) {
        if (batchTaken_[i]) continue;
        batchTaken_[i] = true;
        item = &batchItems_[i];
        item->distance = Distance(eye, item->center);
        item->nearDistance = DistanceToBox(eye, item->center, item->extent);
      }
    }
    inView_[kept++] = item;
  }
  inView_.resize(kept);
  SplitParts(planes, eye);
  for (DrawItem* item : inView_)
    (item->renderer->color.a < 0.999f ? seeThrough : solid).push_back(item);
  std::sort(solid.begin(), solid.end(), [](DrawItem* a, DrawItem* b) {
    return a->nearDistance != b->nearDistance ? a->nearDistance < b->nearDistance
                                              : a->distance < b->distance;
  });
  GroupParts(solid);
  std::sort(seeThrough.begin(), seeThrough.end(),
            [](DrawItem* a, DrawItem* b) { return a->distance > b->distance; });
}

void RenderQueue::GroupParts(std::vector<DrawItem*>& solid) {
  // Each part takes the place of its mesh's nearest part; the sort is
  // stable, so the rest keep their order.
  groupOf_.clear();
  for (size_t i = 0; i < solid.size(); ++i) {
    DrawItem* item = solid[i];
    const void* mesh = !item->count  ? nullptr
                       : item->batch ? static_cast<const void*>(item->batch)
                                     : static_cast<const void*>(item->renderer->baked.get());
    auto [it, fresh] = mesh ? groupOf_.try_emplace(mesh, i) : std::pair{groupOf_.end(), true};
    item->group = mesh ? it->second : i;
  }
  std::stable_sort(solid.begin(), solid.end(),
                   [](DrawItem* a, DrawItem* b) { return a->group < b->group; });
}

void RenderQueue::CullHidden(const Camera& camera, float aspect) {
  // Occluders: solid boxes with a face at least this many metres across
  // both ways (walls, floors, ceilings, wardrobes), nearest first.
  constexpr float kMinHalf = 0.3f;
  occluders_.clear();
  for (DrawItem* item : inView_) {
    const MeshRenderer& r = *item->renderer;
    if (r.mesh != MeshKind::kBox || r.color.a < 0.999f) continue;
    Vec3 half = MeshBuilder::HalfExtents(r.mesh, r.size);
    float h[3];
    for (int c = 0; c < 3; ++c) {
      const float* col = &item->model.m[c * 4];
      h[c] = std::fabs(half[c]) * std::sqrt(col[0] * col[0] + col[1] * col[1] + col[2] * col[2]);
    }
    std::sort(h, h + 3);
    if (h[1] >= kMinHalf) occluders_.push_back(item);
  }
  auto nearer = [](DrawItem* a, DrawItem* b) { return a->nearDistance < b->nearDistance; };
  if (occluders_.size() > kMaxOccluders) {
    std::nth_element(occluders_.begin(), occluders_.begin() + kMaxOccluders, occluders_.end(),
                     nearer);
    occluders_.resize(kMaxOccluders);
  }
  std::sort(occluders_.begin(), occluders_.end(), nearer);
  occlusion_.Begin(camera.ViewMatrix(), camera.ProjectionMatrix(aspect), camera.nearClip, aspect);
  for (DrawItem* o : occluders_) {
    // Already behind the nearer ones, it hides nothing they do not.
    if (occlusion_.Hidden(o->center, o->extent)) continue;
    occlusion_.AddBox(o->model, MeshBuilder::HalfExtents(o->renderer->mesh, o->renderer->size));
  }
  std::erase_if(inView_,
                [&](DrawItem* item) { return occlusion_.Hidden(item->center, item->extent); });
}

void RenderQueue::SplitParts(const float (*planes)[4], Vec3 eye) {
  partItems_.clear();
  size_t kept = 0, count = inView_.size();
  for (size_t k = 0; k < count; ++k) {
    DrawItem* item = inView_[k];
    const MeshRenderer& r = *item->renderer;
    // The mesh the item draws: its batch's, or its own baked one (drawn
    // only where a bake lights the scene); see-through ones keep their
    // one far-to-near place.
    const BakedMesh* mesh = item->batch                             ? &item->batch->mesh
                            : bake_ && r.lit && r.color.a >= 0.999f ? r.baked.get()
                                                                    : nullptr;
    if (!mesh || mesh->parts.empty()) {
      inView_[kept++] = item;
      continue;
    }
    // Parts next to each other in the mesh that both show go as one draw,
    // and so do two with a few hidden triangles between them: those cost
    // the driver less than another draw, and show nothing.
    constexpr uint32_t kGap = 3 * kMaxHiddenGap;
    DrawItem* last = nullptr;
    uint32_t gap = 0;  // indices hidden since `last`
    for (const MeshPart& part : mesh->parts) {
      Vec3 center = item->model.TransformPoint(part.center);
      Vec3 extent = WorldExtent(item->model, part.extent);
      if (!InView(planes, center, extent.Length(), extent) ||
          (occlusionCulling && occlusion_.Hidden(center, extent))) {
        gap += part.count;
        if (gap > kGap) last = nullptr;
        continue;
      }
      if (last) {
        last->count += gap;
        gap = 0;
        Vec3 lo = Min(last->center - last->extent, center - extent);
        Vec3 hi = Max(last->center + last->extent, center + extent);
        last->center = (lo + hi) * 0.5f;
        last->extent = (hi - lo) * 0.5f;
        last->count += part.count;
        last->lastVertex = part.lastVertex;
      } else {
        DrawItem& p = partItems_.emplace_back(*item);
        p.first = part.first;
        p.count = part.count;
        p.firstVertex = part.firstVertex;
        p.lastVertex = part.lastVertex;
        p.center = center;
        p.extent = extent;
        inView_.push_back(&p);
        last = &p;
        gap = 0;
      }
    }
  }
  for (size_t k = count; k < inView_.size(); ++k) {
    DrawItem& p = *inView_[k];
    p.radius = p.extent.Length();
    p.distance = Distance(eye, p.center);
    p.nearDistance = DistanceToBox(eye, p.center, p.extent);
  }
  // The parts went after the whole meshes; close the gap the split ones left.
  inView_.erase(inView_.begin() + static_cast<std::ptrdiff_t>(kept),
                inView_.begin() + static_cast<std::ptrdiff_t>(count));
}

int RenderQueue::PickPointLights(const DrawItem& item, const LightItem** out) const {
  constexpr int kMax = Light::kMaxPointLights;
  float nearest[kMax];
  int n = 0;
  for (const LightItem* l : points_) {
    float d = DistanceToBox(l->position, item.center, item.extent);
    if (!(d < l->light->range) || l->light->intensity <= 0) continue;  // reaches nothing here
    if (n == kMax && d >= nearest[kMax - 1]) continue;
    // Insert in order; a tie goes after the lights already there.
    int at = n < kMax ? n++ : kMax - 1;
    for (; at > 0 && nearest[at - 1] > d; --at) {
      nearest[at] = nearest[at - 1];
      out[at] = out[at - 1];
    }
    nearest[at] = d;
    out[at] = l;
  }
  return n;
}

}  // namespace nocta
