#pragma once
// Which graphics context is current, for GPU objects made lazily (render
// textures) to tell whether their storage still exists. The renderer opens
// and closes it; headless there is none and nothing touches the GPU.
#include <cstdint>
#include <stdexcept>

namespace nocta {

// A failure of the graphics backend (a shader that does not compile, an
// incomplete framebuffer): the message carries the driver's log.
class RenderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class GpuContext {
 public:
  static uint64_t current() { return current_; }  // 0: none
  static bool gles() { return gles_; }
  static void Open(bool gles) {
    current_ = ++last_;
    gles_ = gles;
  }
  static void Close() { current_ = 0; }

 private:
  static inline uint64_t current_ = 0, last_ = 0;
  static inline bool gles_ = false;
};

}  // namespace nocta
