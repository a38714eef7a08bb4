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
  // Clamped before the conversion: a float beyond int's range would make it
  // undefined.
  int w = static_cast<int>(std::clamp(resolution.x, 16.0f, 4096.0f));
  int h = static_cast<int>(std::clamp(resolution.y, 16.0f, 4096.0f));
  camera->targetTexture = std::make_shared<RenderTexture>(w, h);
}

}  // namespace nocta
