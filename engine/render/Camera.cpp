#include "engine/render/Camera.h"

#include <cmath>

#include "engine/render/CameraView.h"

#include "engine/core/Object.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/LightBake.h"
#include "engine/render/MeshRenderer.h"

namespace nocta {

void Camera::Describe(TypeBuilder<Camera>& t) {
  t.field("fieldOfView", &Camera::fieldOfView)
      .field("nearClip", &Camera::nearClip)
      .field("farClip", &Camera::farClip)
      .field("depth", &Camera::depth)
      .field("clearFlags", &Camera::clearFlags)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("cullingMask", &Camera::cullingMask)
      .field("viewport", &Camera::viewport)
      .field("depthTextureMode", &Camera::depthTextureMode);
}

Matrix4 Camera::ViewMatrix() const {
  return Matrix4::View(transform().position(), transform().rotation());
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
  return Matrix4::Perspective(fieldOfView, aspect, nearClip, farClip);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world, float aspect) const {
  Vec3 c = ViewMatrix().TransformPoint(world);
  Vec4 clip = ProjectionMatrix(aspect) * Vec4{c.x, c.y, c.z, 1};
  if (std::fabs(clip.w) < 1e-9f) return {0.5f, 0.5f, c.z};
  return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, c.z};
}

Ray Camera::ViewportPointToRay(Vec2 viewportPoint, float aspect) const {
  return nocta::ViewportPointToRay(transform().position(), transform().rotation(), fieldOfView,
                                   aspect, viewportPoint);
}

Ray ViewportPointToRay(Vec3 position, Quat rotation, float fieldOfView, float aspect,
                       Vec2 viewportPoint) {
  float h = std::tan(fieldOfView * 0.5f * kDeg2Rad);
  Vec3 local{(viewportPoint.x * 2 - 1) * h * aspect, (viewportPoint.y * 2 - 1) * h, 1};
  return {position, (rotation * local).Normalized()};
}

void RegisterRenderTypes() {
  TypeOf<Camera>();
  TypeOf<MeshRenderer>();
  TypeOf<Light>();
  TypeOf<Environment>();
  TypeOf<LightBake>();
  TypeOf<CameraView>();
}

}  // namespace nocta
