#pragma once
// An image a camera can draw into and the 2D layer (or a filter) can show.
// Its GPU storage is made on first use by the renderer and follows Resize();
// nothing here needs a window, so game code can make one headless.
#include <cstdint>

namespace nocta {

class RenderTexture {
 public:
  // Without `depth` it has a colour image only (a screen filter's
  // temporary: nothing is depth-tested into it).
  RenderTexture(int width, int height, bool depth = true)
      : width_(width), height_(height), hasDepth_(depth) {}
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  void Resize(int width, int height);

  // Backend: binds it as the draw target, making the storage if needed;
  // false without a graphics context.
  bool BindTarget();
  // Backend: the colour texture's name, 0 before the storage exists.
  uint32_t colorTexture() const { return color_; }

 private:
  void Release();

  // Set by the GPU half the first time it makes storage: only textures
  // that have storage need the backend to free them.
  static inline void (*gpuRelease_)(RenderTexture&) = nullptr;

  int width_, height_;
  bool hasDepth_;
  uint32_t framebuffer_ = 0, color_ = 0, depth_ = 0;
  int madeWidth_ = 0, madeHeight_ = 0;
  uint64_t context_ = 0;  // which graphics context the storage belongs to
};

}  // namespace nocta
