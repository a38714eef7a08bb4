#include "engine/platform/PngWriter.h"

#include <string_view>
#include <vector>

#include "engine/core/FileReplace.h"

// The one place that compiles the image writer's implementation.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace nocta {

bool PngWriter::Write(const std::string& path, int width, int height, const uint8_t* rgba,
                      std::string* why) {
  std::string reason;
  bool ok = false;
  if (width <= 0 || height <= 0 || !rgba) {
    reason = "no picture";
  } else {
    // Encoded in memory, then written by our own checked writer: the
    // library's file writer does not look at what its writes return.
    std::vector<char> png;
    auto collect = [](void* into, void* data, int size) {
      auto* bytes = static_cast<const char*>(data);
      static_cast<std::vector<char>*>(into)->insert(static_cast<std::vector<char>*>(into)->end(),
                                                    bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(collect, &png, width, height, 4, rgba, width * 4))
      reason = "cannot encode the picture";
    else
      ok = ReplaceFile(path, std::string_view(png.data(), png.size()), reason);
  }
  if (!ok && why) *why = reason;
  return ok;
}

}  // namespace nocta
