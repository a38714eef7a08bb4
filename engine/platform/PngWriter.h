#pragma once
// Writes RGBA pixels (top row first) as a PNG file.
#include <cstdint>
#include <string>

namespace nocta {

class PngWriter {
 public:
  static bool Write(const std::string& path, int width, int height, const uint8_t* rgba);
};

}  // namespace nocta
