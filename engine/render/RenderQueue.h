#pragma once
// What a frame draws, gathered from the world once per frame: the cameras
// in depth order, the lights, the environment and every mesh with its world
// matrix, and the texts placed in the world (a Text under no canvas: see
// Text.h); then, per camera, the meshes it sees. Only active objects and
// enabled components take part. No graphics calls: this runs headless.
#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/LightBake.h"
#include "engine/render/Matrix4.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OcclusionBuffer.h"

namespace nocta {

class Text;

struct DrawItem {
  const MeshRenderer* renderer = nullptr;
  Matrix4 model;
  Vec3 center;       // of the bounds, world
  float radius = 0;  // of the bounding sphere about the centre
  Vec3 extent;       // half size of the world-aligned bounding box about it
  int layer = 0;
  // Set on a batch's draw: its mesh (world space, so `model` is the
  // identity) in place of the renderer's; the renderer gives the material.
  const StaticBatch* batch = nullptr;
  // Set on a part's draw (see MeshParts.h): the run of the baked mesh's
  // index list it draws and the vertices it uses; count 0, the whole mesh.
  uint32_t first = 0, count = 0, firstVertex = 0, lastVertex = 0;
  // From the camera of the last Select(): to the centre, and to the
  // nearest point of the box (0 inside it).
  float distance = 0;
  float nearDistance = 0;
  size_t group = 0;  // Select()'s place of its mesh's nearest part
};

struct TextItem {
  const Text* text = nullptr;
  Matrix4 model;
  int layer = 0;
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
  // Texts in the world with something to show.
  const std::vector<TextItem>& texts() const { return texts_; }
  const Environment* environment() const { return environment_; }
  // The first active light bake that has run, or null: its meshes draw
  // with their baked light, the others with its probes.
  LightBake* bake() const { return bake_; }
  // The strongest directional light, or null.
  const LightItem* directional() const;

  // The meshes `camera` draws: on a layer of its mask, inside its view and
  // not wholly hidden behind the nearest big solid boxes (walls, floors:
  // see OcclusionBuffer); solid ones nearest first by their boxes (a wall
  // beside the camera comes before what it hides, however far its centre),
  // except that the parts of one mesh follow its nearest part, so they draw
  // back to back with nothing to change between them; see-through ones
  // farthest first by their centres. The members of a
  // light bake's batch (see StaticBatch) come as one draw of the whole
  // batch when any of them is selected, as long as every member was
  // gathered where the bake found it; else each draws on its own. A solid
  // baked mesh or batch cut into parts comes as the parts that pass the
  // same tests, runs of them next to each other in its index list (or a
  // few hidden triangles apart) as one draw.
  void Select(const Camera& camera, float aspect, std::vector<DrawItem*>& solid,
              std::vector<DrawItem*>& seeThrough);
  // The point lights that light `item`: of those whose range reaches its
  // bounding box, the Light::kMaxPointLights nearest to the box, nearest
  // first (equally near ones in the order they were gathered); returns how
  // many.
  int PickPointLights(const DrawItem& item, const LightItem** out) const;

  // Off, Select() leaves hidden meshes in (for comparing).
  bool occlusionCulling = true;
  // Off, Select() gives a batch's members one by one (for comparing).
  bool staticBatching = true;
  // How many of the nearest big boxes in view are drawn as occluders.
  static constexpr int kMaxOccluders = 96;
  // Two runs of a parted mesh's parts in view with at most this many
  // triangles between them go as one draw (a draw costs about as much as
  // twenty to fifty triangles).
  static constexpr uint32_t kMaxHiddenGap = 24;

 private:
  void Walk(Object& o, const Matrix4& parent, bool underCanvas);
  void CullHidden(const Camera& camera, float aspect);
  // Replaces the in-view meshes cut into parts by their parts in view and
  // not hidden.
  void SplitParts(const float (*planes)[4], Vec3 eye);
  void GroupParts(std::vector<DrawItem*>& solid);
  void CountBatchMember(const BakedMesh& baked, const Matrix4& world, const DrawItem& member);

  std::vector<Camera*> cameras_;
  std::vector<DrawItem> items_;
  std::vector<LightItem> lights_;
  std::vector<TextItem> texts_;
  std::vector<const LightItem*> points_;
  std::vector<DrawItem*> inView_, occluders_;
  // The batches of this frame's meshes: their draws, and per batch how
  // many members were gathered in place (-1: one moved or is gone).
  std::vector<DrawItem> batchItems_;
  std::vector<int> batchSeen_;
  std::vector<bool> batchTaken_;
  std::unordered_map<const StaticBatch*, int> batchIndex_;
  std::deque<DrawItem> partItems_;                   // this Select()'s parts: their places stay put
  std::unordered_map<const void*, size_t> groupOf_;  // a parted mesh's first place in order
  OcclusionBuffer occlusion_;
  const Environment* environment_ = nullptr;
  LightBake* bake_ = nullptr;
};

}  // namespace nocta
