#include "engine/render/CameraView.h"

#include <algorithm>

#include "engine/render/RenderTexture.h"

namespace nocta {

void CameraView::Describe(TypeBuilder<CameraView>& t) {
  t.field("camera", &CameraView::camera)
      .field("resolution", &CameraView::resolution)
      .field("tint", &CameraView::tint);
}

void CameraView::Created() {
  if (!camera || camera->targetTexture) return;
  // The storage is made on the first draw, so this is safe headless.
  int w = std::clamp(static_cast<int>(resolution.x), 16, 4096);
  int h = std::clamp(static_cast<int>(resolution.y), 16, 4096);
  camera->targetTexture = std::make_shared<RenderTexture>(w, h);
}

}  // namespace nocta
