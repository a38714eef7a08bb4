#pragma once
// Base of the components that post-process a camera's image. Put one on
// the camera's object: the camera then draws into an offscreen image, and
// each active and enabled filter, in the order the object carries them,
// fills its destination from its source in OnRenderImage(); the last one's
// destination is where the camera would have drawn. A camera whose filters
// are all off draws straight to its target and pays nothing for them.
//
// A filter draws with its materials' shaders (Shader.h), a pass at a time
// or all of a shader's passes in order, through the FilterContext it is
// handed; it may borrow temporary images for the frame. Everything here is
// GL-free, so filters run and are tested headless against a context that
// records what they do.
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace nocta {

// An image of the filter chain, valid during one OnRenderImage() call.
struct FilterImage {
  int id = -1;
  int width = 0, height = 0;
  constexpr bool operator==(const FilterImage&) const = default;
};

enum class ImageFormat { kARGB32 };  // 8 bits a channel

class FilterContext {
 public:
  virtual ~FilterContext() = default;
  // An image of that size from the renderer's pool, to hand back with
  // ReleaseTemporary() before the hook returns. Temporaries carry no depth
  // buffer unless `depthBits` asks for one.
  virtual FilterImage GetTemporary(int width, int height, int depthBits = 0,
                                   ImageFormat format = ImageFormat::kARGB32) = 0;
  virtual void ReleaseTemporary(FilterImage image) = 0;
  // Draws `source` through `material` over the whole of `destination`:
  // pass `pass` of its shader, or every pass in order when `pass` is -1.
  // A null material (or a pass the shader lacks) copies the image.
  virtual void Blit(FilterImage source, FilterImage destination, const Material* material,
                    int pass = -1) = 0;
};

class ScreenFilter : public Component {
 public:
  // The camera has drawn `source`; fill `destination` from it.
  virtual void OnRenderImage(FilterContext& context, FilterImage source,
                             FilterImage destination) = 0;
};

}  // namespace nocta
