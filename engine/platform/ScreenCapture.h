#pragma once
// Reads back what has been drawn, for screenshots. Call it after drawing
// and before the buffers are swapped: after a swap the back buffer's
// contents are undefined.
#include <cstdint>
#include <string>
#include <vector>

namespace nocta {

struct Screenshot {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // top row first
};

class ScreenCapture {
 public:
  // The bound framebuffer's bottom-left width × height pixels. `opaque`
  // sets every alpha to 255 (the screen's alpha carries no meaning).
  static Screenshot Read(int width, int height, bool opaque = true);
  // PNG through stb_image_write; false when the file cannot be written.
  static bool WritePng(const std::string& path, const Screenshot& image);
};

}  // namespace nocta
