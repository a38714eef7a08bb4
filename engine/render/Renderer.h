#pragma once
// The frame's drawing: every camera of the world in depth order (each
// into its target texture or the screen, through its screen filters), then
// the 2D overlays (the user interface, then debug windows) on the screen.
// Below a render scale of 1 the cameras that draw to the screen draw into
// an offscreen image of that fraction of its size instead, which is then
// stretched over the screen before the overlays, so text and widgets keep
// the screen's full resolution.
// It needs a current graphics context; the platform layer makes it after
// opening the window. Nothing in this header needs the graphics headers.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderScale.h"

namespace nocta {

class FilterChain;
class Font;
class GlPainter;
class RenderQueue;
class RenderTexture;
class SceneRenderer;

struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;  // 3D and 2D
  int triangles = 0;
  size_t meshes = 0;      // distinct generated meshes on the GPU
  size_t glyphs = 0;      // in the atlas
  float renderScale = 1;  // the 3D view's, this frame
  // Wall-clock seconds of the frame's parts (they include any wait the
  // driver imposes, such as finishing an image before it is read).
  double gatherSeconds = 0, camerasSeconds = 0, overlaySeconds = 0;
};

class Renderer {
 public:
  // `gles`: the context is OpenGL ES 3.0 rather than desktop 3.3 core.
  // Throws RenderError (a shader the driver refuses) or FontError (no
  // Japanese font on the system).
  explicit Renderer(bool gles);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws one frame into the screen, `width` × `height` pixels (the
  // drawable size, not the window's size in points).
  void RenderFrame(World& world, int width, int height, float time);
  // The overlays alone over black, no world drawn or read (a loading
  // screen while a world is being built or simulated).
  void RenderOverlays(int width, int height);

  using Overlay = std::function<void(Painter&)>;
  // Drawn after the cameras each frame, lower `order` first. Returns an id
  // for RemoveOverlay.
  int AddOverlay(int order, Overlay draw);
  void RemoveOverlay(int id);

  // How much of the cameras' picture the overlays let through, 0 ... 1
  // (the interface's full-screen panels: see UiRenderer::SceneShowing),
  // asked with the screen's size before the cameras draw. Under
  // kHiddenShare the cameras that draw on the screen are left out and it
  // is cleared to black, which differs from what would show by less than
  // that share of the scene's light (a message over a darkened screen
  // then costs only itself). Null: everything shows.
  using Cover = std::function<float(Vec2 screen)>;
  void SetCover(Cover cover) { cover_ = std::move(cover); }
  static constexpr float kHiddenShare = 1.0f / 40;

  // The render scale (see RenderScale.h): kAutoRenderScale or 0.5 ... 1.
  // Set, it holds over the player's setting (Settings::renderScale) until
  // cleared with nullopt.
  void SetRenderScale(std::optional<float> scale) { scaleOverride_ = scale; }

  // Leaving out meshes hidden behind walls (RenderQueue::Select) never
  // changes the picture; off, for comparing.
  void SetOcclusionCulling(bool on);
  // Drawing a light bake's batches in place of their members never changes
  // the picture either; off, for comparing.
  void SetStaticBatching(bool on);

  // The graphics context is gone (a browser's lost WebGL context, a reset
  // device): every GPU object is dropped without a call into the driver,
  // and frames draw nothing until RestoreContext. Nothing is lost with it:
  // meshes are generated, textures keep their pixels, render textures
  // their size, the light bake its meshes and the font its faces, so the
  // GPU's copies are made again as they are next drawn.
  void LoseContext();
  // A new context is current (or the lost one is back): makes the
  // renderer's own GPU objects again. Throws RenderError as the
  // constructor does.
  void RestoreContext();
  bool contextLost() const { return !painter_; }

  // For measuring text outside a frame (layout code).
  Painter& painter();
  const Font& font() const { return *font_; }
  const RenderStats& stats() const { return stats_; }

 private:
  // The GPU side: shaders, meshes, the glyph atlas, filter targets.
  void MakeGpuObjects();
  void DropGpuObjects();
  // This frame's scale; `now` is the frame's start on the steady clock.
  float ChooseScale(float playerSetting, double now);

  struct OverlayEntry {
    int id, order;
    Overlay draw;
  };

  bool gles_;
  std::unique_ptr<Font> font_;
  std::unique_ptr<RenderQueue> queue_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<FilterChain> filters_;
  std::unique_ptr<GlPainter> painter_;
  std::unique_ptr<RenderTexture> scaled_;  // the 3D view below scale 1
  std::optional<float> scaleOverride_;
  RenderScaleController autoScale_;
  double lastFrameStart_ = -1;  // seconds on the steady clock
  std::vector<OverlayEntry> overlays_;
  Cover cover_;
  int nextOverlay_ = 1;
  unsigned screenFramebuffer_ = 0;
  RenderStats stats_;
};

}  // namespace nocta
