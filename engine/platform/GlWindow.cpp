#include "engine/platform/GlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace nocta {

namespace {
SDL_Window* Win(void* w) { return static_cast<SDL_Window*>(w); }
}  // namespace

GlWindow::GlWindow(const WindowOptions& o) : gles_(o.gles) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      o.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, o.gles ? 0 : 3);
  if (!o.gles) SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);  // nothing draws with a stencil
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             o.width, o.height, flags);
  if (!window_) throw PlatformError(std::string("cannot open a window: ") + SDL_GetError());
  fullscreen_ = o.fullscreen;
  vsyncWanted_ = o.vsync;
  try {
    RecreateContext();
  } catch (...) {
    SDL_DestroyWindow(Win(window_));
    window_ = nullptr;
    throw;
  }
}

void GlWindow::RecreateContext() {
  // The attributes set for the first context still hold.
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  context_ = SDL_GL_CreateContext(Win(window_));
  if (!context_)
    throw PlatformError("cannot make an " + std::string(gles_ ? "OpenGL ES 3.0" : "OpenGL 3.3") +
                        " context: " + SDL_GetError());
  SDL_GL_MakeCurrent(Win(window_), context_);
  SetVsync(vsyncWanted_);
}

GlWindow::~GlWindow() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(Win(window_));
}

void GlWindow::Swap() { SDL_GL_SwapWindow(Win(window_)); }

int GlWindow::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(Win(window_), &w, &h);
  return w;
}

int GlWindow::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(Win(window_), &w, &h);
  return h;
}

int GlWindow::windowHeightPoints() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(Win(window_), &w, &h);
  return h;
}

float GlWindow::pixelScale() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(Win(window_), &w, &h);
  return w > 0 ? static_cast<float>(drawableWidth()) / static_cast<float>(w) : 1.0f;
}

void GlWindow::SetFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(Win(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
    fullscreen_ = on;
}

VsyncMode GlWindow::SetVsync(bool on) {
  vsyncWanted_ = on;
  if (!on) {
    SDL_GL_SetSwapInterval(0);
    return vsync_ = VsyncMode::kOff;
  }
  // Adaptive sync tears a late frame instead of halving the rate.
  if (SDL_GL_SetSwapInterval(-1) == 0) return vsync_ = VsyncMode::kAdaptive;
  if (SDL_GL_SetSwapInterval(1) == 0) return vsync_ = VsyncMode::kOn;
  return vsync_ = VsyncMode::kOff;
}

std::string GlWindow::Describe() const {
  auto str = [](GLenum e) {
    const GLubyte* s = glGetString(e);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return "OpenGL " + str(GL_VERSION) + ", " + str(GL_RENDERER);
}

unsigned GlWindow::id() const { return SDL_GetWindowID(Win(window_)); }

}  // namespace nocta
