#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"

namespace nocta {

namespace {
float MaxScale(const Matrix4& m) {
  auto len = [&](int c) {
    return std::sqrt(m.m[c * 4] * m.m[c * 4] + m.m[c * 4 + 1] * m.m[c * 4 + 1] +
                     m.m[c * 4 + 2] * m.m[c * 4 + 2]);
  };
  return std::max({len(0), len(1), len(2)});
}
}  // namespace

void RenderQueue::Gather(World& world) {
  cameras_.clear();
  items_.clear();
  lights_.clear();
  points_.clear();
  environment_ = nullptr;
  for (Scene* s : {&world.activeScene(), &world.persistentScene()})
    for (auto& root : s->roots()) Walk(*root, Matrix4::Identity());
  std::stable_sort(cameras_.begin(), cameras_.end(),
                   [](Camera* a, Camera* b) { return a->depth < b->depth; });
  for (auto& l : lights_)
    if (l.light->type == LightType::kPoint) points_.push_back(&l);
}

void RenderQueue::Walk(Object& o, const Matrix4& parent) {
  if (!o.activeInHierarchy() || o.isDestroyed()) return;
  const Transform& t = o.transform();
  Matrix4 world = parent * Matrix4::TRS(t.localPosition(), t.localRotation(), t.localScale());
  // Exact type checks are far cheaper than a cast per component per frame.
  static const TypeInfo* kMesh = &TypeOf<MeshRenderer>();
  static const TypeInfo* kLight = &TypeOf<Light>();
  static const TypeInfo* kCamera = &TypeOf<Camera>();
  static const TypeInfo* kEnvironment = &TypeOf<Environment>();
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
      item.layer = o.layer();
      items_.push_back(item);
    } else if (type == kLight) {
      lights_.push_back({static_cast<Light*>(c.get()), world.TransformPoint({}),
                         world.TransformDirection(Vec3::Forward()).Normalized()});
    } else if (type == kCamera) {
      cameras_.push_back(static_cast<Camera*>(c.get()));
    } else if (type == kEnvironment && !environment_) {
      environment_ = static_cast<Environment*>(c.get());
    }
  }
  for (auto& child : o.children()) Walk(*child, world);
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
  for (auto& item : items_) {
    if (!camera.SeesLayer(item.layer)) continue;
    bool inside = true;
    for (auto& pl : planes)
      if (pl[0] * item.center.x + pl[1] * item.center.y + pl[2] * item.center.z + pl[3] <
          -item.radius) {
        inside = false;
        break;
      }
    if (!inside) continue;
    item.distance = Distance(eye, item.center);
    (item.renderer->color.a < 0.999f ? seeThrough : solid).push_back(&item);
  }
  std::sort(solid.begin(), solid.end(),
            [](DrawItem* a, DrawItem* b) { return a->distance < b->distance; });
  std::sort(seeThrough.begin(), seeThrough.end(),
            [](DrawItem* a, DrawItem* b) { return a->distance > b->distance; });
}

int RenderQueue::PickPointLights(const DrawItem& item, const LightItem** out) const {
  struct Scored {
    const LightItem* light;
    float score;
  };
  Scored best[Light::kMaxPointLights];
  int n = 0;
  for (const LightItem* l : points_) {
    // Judged at the nearest point of the bounding sphere, so a long wall
    // is lit by the lamp at its far end too.
    float d = std::max(0.0f, Distance(l->position, item.center) - item.radius);
    float score = l->light->intensity * Light::Falloff(d, l->light->range);
    if (score <= 0) continue;
    int at = n < Light::kMaxPointLights ? n++ : Light::kMaxPointLights;
    if (at == Light::kMaxPointLights) {
      if (score <= best[at - 1].score) continue;
      at = at - 1;
    }
    best[at] = {l, score};
    for (; at > 0 && best[at].score > best[at - 1].score; --at) std::swap(best[at], best[at - 1]);
  }
  for (int i = 0; i < n; ++i) out[i] = best[i].light;
  return n;
}

}  // namespace nocta
