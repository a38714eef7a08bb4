#pragma once
// The debug windows of the world's DebugWindows, drawn with Dear ImGui over
// everything else at the end of the frame's drawing. Nothing of ImGui is
// made until a client first asks for a window, so a run without debug
// windows pays nothing for it. It draws nothing in an OpenGL ES context on
// the desktop (Debian's ImGui loads desktop OpenGL only); the browser's
// build of ImGui draws with WebGL 2.
//
// ImGui's SDL backend reads the mouse only, and the game turns off SDL's
// touch-made mouse events, so a phone's finger is handed to ImGui here as
// its mouse: the first finger down is the pointer until it lifts.
#include <cstdint>
#include <memory>

union SDL_Event;

namespace nocta {

class DebugGui;
class DebugWindows;
class GlWindow;

class DebugGuiLayer {
 public:
  explicit DebugGuiLayer(GlWindow& window);
  ~DebugGuiLayer();
  DebugGuiLayer(const DebugGuiLayer&) = delete;
  DebugGuiLayer& operator=(const DebugGuiLayer&) = delete;

  // Every event the window receives, before the game sees it.
  void Process(const SDL_Event& e);
  // Draws this frame's windows into the bound screen (after the 2D layer).
  void Draw(DebugWindows& windows);
  // The graphics context is going: ImGui's GPU objects go with it, and
  // the next Draw makes them again in the context current then.
  void LoseContext();

 private:
  struct Finger {
    int64_t id = 0;
    float x = 0, y = 0;  // window points
    bool down = false;
    bool pressed = false;   // went down since ImGui last saw it
    bool released = false;  // lifted since ImGui last saw it
  };
  void FeedFinger();

  GlWindow& window_;
  bool started_ = false;
  std::unique_ptr<DebugGui> gui_;
  Finger finger_;
};

}  // namespace nocta
