#pragma once
// The windowed backend of the frame: SDL2 for the window and devices,
// OpenGL for drawing. The app makes one for its engine when it is not
// headless and hands it to Engine::SetPlatform; headless runs never make
// one, and nothing here runs until it is made.
#include <chrono>
#include <functional>
#include <memory>

#include "engine/Engine.h"
#include "engine/platform/DebugGuiLayer.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/GlWindow.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/render/Renderer.h"

namespace nocta {

class SdlPlatform : public Platform {
 public:
  // Starts SDL, opens the window and makes the renderer. Throws
  // PlatformError (no display, no OpenGL 3.3), RenderError or FontError
  // (no Japanese font: the message says to install fonts-noto-cjk).
  explicit SdlPlatform(Engine& engine, const WindowOptions& options = {});
  Engine& engine() { return *engine_; }
  ~SdlPlatform() override;

  // Serves another engine from now on (a run taken up again is simulated
  // afresh, then shown in the same window).
  void Rebind(Engine& engine);

  void PollInput(Input& input) override;  // frame step 1
  void Render() override;                 // frame step 9: draws and presents
  // Draws the renderer's overlays alone and presents them, leaving the
  // engine's world alone (a run being simulated behind a curtain).
  void RenderOverlays();

  Renderer& renderer() { return *renderer_; }
  GlWindow& window() { return *window_; }
  EventPump& events() { return *events_; }
  bool quitRequested() const { return events_->quitRequested(); }
  bool paused() const { return events_->paused(); }

  // The next Render() hands its image to `done` after drawing it and
  // before presenting it (the only time the image is sure to be there).
  void CaptureNextFrame(std::function<void(const ScreenImage&)> done);

  // Seconds the last Render() spent before presenting (our drawing work),
  // and in presenting (waiting for the display or the GPU).
  double drawSeconds() const { return drawSeconds_; }
  double presentSeconds() const { return presentSeconds_; }
  // Processor time this thread spent in the last Render() before
  // presenting: our drawing work without the waits.
  double drawCpuSeconds() const { return drawCpuSeconds_; }
  double presentCpuSeconds() const { return presentCpuSeconds_; }
  // Processor time of this thread so far (for frame budgets).
  static double ThreadCpuSeconds();

 private:
  // Follows the graphics context through a loss or a reset: false while
  // there is none to draw into.
  bool KeepContext();

  Engine* engine_;
  std::unique_ptr<GlWindow> window_;
  std::unique_ptr<EventPump> events_;
  std::unique_ptr<DebugGuiLayer> debugGui_;
  std::unique_ptr<Renderer> renderer_;
  std::function<void(const ScreenImage&)> capture_;
  double drawSeconds_ = 0, presentSeconds_ = 0, drawCpuSeconds_ = 0, presentCpuSeconds_ = 0;
};

}  // namespace nocta
