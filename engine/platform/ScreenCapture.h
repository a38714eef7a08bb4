#pragma once
// Reads back what has been drawn, for screenshots. Call it after drawing
// and before the buffers are swapped: after a swap the back buffer's
// contents are undefined.
#include <string>

#include "engine/core/ScreenGrab.h"

namespace nocta {

class ScreenCapture {
 public:
  // The bound framebuffer's bottom-left width × height pixels. `opaque`
  // sets every alpha to 255 (the screen's alpha carries no meaning).
  static ScreenImage Read(int width, int height, bool opaque = true);
  // PNG through stb_image_write; false when the file cannot be written.
  static bool WritePng(const std::string& path, const ScreenImage& image);
};

}  // namespace nocta
