/*
 * Resize only records the new size; the destructor frees storage through the backend's hook.
 */
#include "engine/render/RenderTexture.h"

namespace nocta {

RenderTexture::~RenderTexture() {
  if (framebuffer_ && gpuRelease_) gpuRelease_(*this);
}

void RenderTexture::Resize(int width, int height) {
  width_ = width;
  height_ = height;
}

}  // namespace nocta
