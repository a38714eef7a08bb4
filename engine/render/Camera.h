#pragma once
// A camera: draws the objects on the layers of its mask, seen from its
// object's placement looking along its forward (+z). Cameras draw in order
// of depth, lowest first; a camera with a target texture draws into it
// instead of the screen. Screen filters (ScreenFilter components on the
// same object) post-process its image in the order they were added.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/Ray.h"
#include "engine/render/Matrix4.h"
#include "engine/render/NamedEnum.h"

namespace nocta {

class RenderTexture;

enum class ClearFlags { kColor, kDepth, kNothing };
// What the camera draws besides its picture for its screen filters to read:
// with kDepthNormals the scene is drawn a second time into an image of
// view-space normals and distances (Shader.h says how it reads), only while
// the camera has a filter on.
enum class DepthTextureMode { kNone, kDepthNormals };

class Camera : public Component {
  NOCTA_COMPONENT(Camera)
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.05f;
  float farClip = 100;
  float depth = 0;
  ClearFlags clearFlags = ClearFlags::kColor;
  Color backgroundColor{0.02f, 0.02f, 0.04f, 1};
  // Bit n set: objects on layer n are drawn.
  uint32_t cullingMask = 0xffffffffu;
  // Part of the target drawn into, as fractions: x, y (from the bottom-left),
  // width, height.
  std::array<float, 4> viewport{0, 0, 1, 1};
  DepthTextureMode depthTextureMode = DepthTextureMode::kNone;
  // Set from code; null draws to the screen.
  std::shared_ptr<RenderTexture> targetTexture;

  bool SeesLayer(int layer) const {
    return layer >= 0 && layer < 32 && (cullingMask >> layer & 1u) != 0;
  }
  Matrix4 ViewMatrix() const;
  Matrix4 ProjectionMatrix(float aspect) const;
  // Where a point of the world lands in the viewport, as fractions from its
  // bottom-left corner, with z the distance along the view (negative:
  // behind the camera).
  Vec3 WorldToViewportPoint(Vec3 world, float aspect) const;
  // The ray from the camera through a point of its viewport (fractions from
  // the bottom-left corner: 0.5, 0.5 is the centre of view).
  Ray ViewportPointToRay(Vec2 viewportPoint, float aspect) const;
};

// The ray from a camera at `position` turned by `rotation` (looking along
// its +z) through a point of its viewport, as fractions from the bottom-left
// corner; `fieldOfView` is vertical, in degrees, `aspect` width / height.
// The ray starts at the camera's position.
Ray ViewportPointToRay(Vec3 position, Quat rotation, float fieldOfView, float aspect,
                       Vec2 viewportPoint);

// Types the scene loader can name: call once at start-up.
void RegisterRenderTypes();

}  // namespace nocta

NOCTA_NAMED_ENUM(nocta::ClearFlags, "color", "depth", "nothing")
NOCTA_NAMED_ENUM(nocta::DepthTextureMode, "none", "depthNormals")
