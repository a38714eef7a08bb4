#pragma once
// The game's window and its OpenGL context: 1280 × 720 by default,
// resizable, high-DPI aware (draw at the drawable size, which on a dense
// screen is larger than the window's size in points), OpenGL 3.3 core or
// OpenGL ES 3.0, functions through libepoxy. Needs SDL's video started
// (SdlPlatform does that).
#include <stdexcept>
#include <string>

namespace nocta {

// The window or context could not be made; the message says why.
class PlatformError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WindowOptions {
  std::string title = "nocta";
  int width = 1280, height = 720;
  bool vsync = true;        // adaptive where offered, else normal
  bool fullscreen = false;  // borderless, at the desktop's resolution
#ifdef __EMSCRIPTEN__
  bool gles = true;  // the browser's WebGL 2 is OpenGL ES 3.0
#else
  bool gles = false;  // OpenGL ES 3.0 instead of desktop 3.3 core
#endif
  bool hidden = false;
};

enum class VsyncMode { kOff, kOn, kAdaptive };

class GlWindow {
 public:
  explicit GlWindow(const WindowOptions& options);  // throws PlatformError
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  void Swap();
  // Replaces the context with a new one of the same kind (after a device
  // reset the old one draws nothing). Everything made in the old one is
  // gone. Throws PlatformError.
  void RecreateContext();
  // Pixels the context draws into.
  int drawableWidth() const;
  int drawableHeight() const;
  // Drawable pixels per window point (2 on a typical dense phone screen).
  float pixelScale() const;
  int windowHeightPoints() const;

  bool fullscreen() const { return fullscreen_; }
  void SetFullscreen(bool on);
  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
  // Returns the mode obtained: adaptive falls back to normal, normal to off.
  VsyncMode SetVsync(bool on);
  VsyncMode vsync() const { return vsync_; }
  bool gles() const { return gles_; }
  // "OpenGL 3.3 (Core Profile) Mesa ..., llvmpipe ..." for logs.
  std::string Describe() const;
  unsigned id() const;  // SDL's window id, for events
  void* sdlWindow() const { return window_; }

 private:
  void* window_ = nullptr;   // SDL_Window
  void* context_ = nullptr;  // SDL_GLContext
  bool fullscreen_ = false;
  bool gles_ = false;
  VsyncMode vsync_ = VsyncMode::kOff;
  bool vsyncWanted_ = true;
};

}  // namespace nocta
