#pragma once
// What a frame draws, gathered from the world once per frame: the cameras
// in depth order, the lights, the environment and every mesh with its world
// matrix; then, per camera, the meshes it sees. Only active objects and
// enabled components take part. No graphics calls: this runs headless.
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Matrix4.h"
#include "engine/render/MeshRenderer.h"

namespace nocta {

struct DrawItem {
  const MeshRenderer* renderer = nullptr;
  Matrix4 model;
  Vec3 center;  // of the bounding sphere, world
  float radius = 0;
  int layer = 0;
  float distance = 0;  // from the camera of the last Select()
};

struct LightItem {
  const Light* light = nullptr;
  Vec3 position;
  Vec3 direction;  // where the light travels (directional lights)
};

class RenderQueue {
 public:
  void Gather(World& world);

  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<DrawItem>& items() const { return items_; }
  const std::vector<LightItem>& lights() const { return lights_; }
  const Environment* environment() const { return environment_; }
  // The strongest directional light, or null.
  const LightItem* directional() const;

  // The meshes `camera` draws: on a layer of its mask and inside its view;
  // solid ones nearest first, see-through ones farthest first.
  void Select(const Camera& camera, float aspect, std::vector<DrawItem*>& solid,
              std::vector<DrawItem*>& seeThrough);
  // Up to Light::kMaxPointLights point lights that reach `item` most,
  // strongest first; returns how many.
  int PickPointLights(const DrawItem& item, const LightItem** out) const;

 private:
  void Walk(Object& o, const Matrix4& parent);

  std::vector<Camera*> cameras_;
  std::vector<DrawItem> items_;
  std::vector<LightItem> lights_;
  std::vector<const LightItem*> points_;
  const Environment* environment_ = nullptr;
};

}  // namespace nocta
