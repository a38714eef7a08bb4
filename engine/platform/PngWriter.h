#pragma once
// Writes RGBA pixels (top row first) as a PNG file.
#include <cstdint>
#include <string>

namespace nocta {

class PngWriter {
 public:
  // True only when the whole file is on disk; on failure (a full disk, a
  // folder that cannot be written) nothing is left at `path` but what was
  // there before, and `why` says what went wrong when it is given.
  static bool Write(const std::string& path, int width, int height, const uint8_t* rgba,
                    std::string* why = nullptr);
};

}  // namespace nocta
