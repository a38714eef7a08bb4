#pragma once
// The debug windows of the world's DebugWindows, drawn with Dear ImGui over
// everything else at the end of the frame's drawing. Nothing of ImGui is
// made until a client first asks for a window, so a run without debug
// windows pays nothing for it. The browser build has no ImGui: there the
// layer draws nothing, and so it does in an OpenGL ES context on the desktop.
#include <memory>

union SDL_Event;

namespace nocta {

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

 private:
  GlWindow& window_;
  bool started_ = false;
};

}  // namespace nocta
