#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Settings.h"
#include "engine/render/FilterChain.h"
#include "engine/render/Font.h"
#include "engine/render/GlPainter.h"
#include "engine/render/GpuContext.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneRenderer.h"

namespace nocta {

Renderer::Renderer(bool gles) : gles_(gles) {
  font_ = Font::LoadSystemJapanese();
  queue_ = std::make_unique<RenderQueue>();
  MakeGpuObjects();
}

Renderer::~Renderer() { DropGpuObjects(); }

void Renderer::MakeGpuObjects() {
  GpuContext::Open(gles_);
  try {
    // Some platforms give the window a framebuffer other than 0.
    GLint screen = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
    screenFramebuffer_ = static_cast<unsigned>(screen);
    painter_ = std::make_unique<GlPainter>(*font_);
    scene_ = std::make_unique<SceneRenderer>(*font_, painter_->atlas());
    filters_ = std::make_unique<FilterChain>();
  } catch (...) {
    DropGpuObjects();
    throw;
  }
}

void Renderer::DropGpuObjects() {
  // GPU objects go while the context is still open (or, once it is closed,
  // without touching the driver).
  scaled_.reset();
  filters_.reset();
  scene_.reset();  // draws with the painter's glyph atlas
  painter_.reset();
  GpuContext::Close();
}

void Renderer::LoseContext() {
  // Closed first: what goes now was made in a context that no longer
  // exists, and its names may already stand for objects of a new one.
  GpuContext::Close();
  DropGpuObjects();
}

void Renderer::RestoreContext() {
  if (contextLost()) MakeGpuObjects();
}

Painter& Renderer::painter() { return *painter_; }

int Renderer::AddOverlay(int order, Overlay draw) {
  int id = nextOverlay_++;
  overlays_.push_back({id, order, std::move(draw)});
  std::stable_sort(overlays_.begin(), overlays_.end(),
                   [](const OverlayEntry& a, const OverlayEntry& b) { return a.order < b.order; });
  return id;
}

void Renderer::RemoveOverlay(int id) {
  std::erase_if(overlays_, [id](const OverlayEntry& e) { return e.id == id; });
}

void Renderer::SetOcclusionCulling(bool on) { queue_->occlusionCulling = on; }
void Renderer::SetStaticBatching(bool on) { queue_->staticBatching = on; }

namespace {

void Filters(const Camera& camera, std::vector<ScreenFilter*>& out) {
  out.clear();
  for (auto& c : camera.object().components())
    if (auto* f = dynamic_cast<ScreenFilter*>(c.get()); f && f->isActiveAndEnabled())
      out.push_back(f);
}

// Whether the first camera that draws to the screen clears all of it.
bool CoversScreen(const std::vector<Camera*>& cameras) {
  for (Camera* c : cameras) {
    if (c->targetTexture) continue;
    // The first camera on the screen decides. Drawn through filters, it
    // leaves the depth as it found it, for a later camera to test against.
    std::vector<ScreenFilter*> filters;
    Filters(*c, filters);
    const auto& v = c->viewport;
    return c->clearFlags == ClearFlags::kColor && filters.empty() && v[0] <= 0 && v[1] <= 0 &&
           v[0] + v[2] >= 1 && v[1] + v[3] >= 1;
  }
  return false;
}

}  // namespace

float Renderer::ChooseScale(float playerSetting, double now) {
  float setting = scaleOverride_ ? *scaleOverride_ : playerSetting;
  double interval = lastFrameStart_ >= 0 ? now - lastFrameStart_ : -1;
  lastFrameStart_ = now;
  if (setting != kAutoRenderScale) return std::clamp(setting, kMinRenderScale, 1.0f);
  return interval >= 0 ? autoScale_.Update(interval) : autoScale_.scale();
}

void Renderer::RenderOverlays(int width, int height) {
  if (contextLost()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  painter_->Begin(width, height);
  for (size_t i = 0; i < overlays_.size(); ++i) {
    Overlay draw = overlays_[i].draw;
    draw(*painter_);
  }
  painter_->End();
}

void Renderer::RenderFrame(World& world, int width, int height, float time) {
  using Clock = std::chrono::steady_clock;
  auto seconds = [](Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
  };
  if (contextLost()) return;
  auto t0 = Clock::now();
  stats_ = {};
  scene_->drawCalls = scene_->triangles = 0;
  const Settings& settings = world.services().Get<Settings>();
  scene_->brightness = settings.brightness;
  scene_->SetTime(time);
  float scale = ChooseScale(settings.renderScale,
                            std::chrono::duration<double>(t0.time_since_epoch()).count());
  queue_->Gather(world);
  auto t1 = Clock::now();

  // The screen's cameras draw where the screen stands for this frame: the
  // screen itself, or the scaled image.
  bool scaled = scale < 1;
  int sw = width, sh = height;
  if (scaled) {
    sw = std::max(1, static_cast<int>(std::lround(width * scale)));
    sh = std::max(1, static_cast<int>(std::lround(height * scale)));
    if (!scaled_) scaled_ = std::make_unique<RenderTexture>(sw, sh);
    scaled_->Resize(sw, sh);
    scaled_->BindTarget();
    // What no camera covers shows the background, as the screen would;
    // when the first camera clears all of it, a second clear would only
    // cost time (a whole-image pass on a software rasteriser).
    if (!CoversScreen(queue_->cameras())) {
      glDisable(GL_SCISSOR_TEST);
      glDepthMask(GL_TRUE);
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
  }
  auto bindScreen = [&] {
    if (!scaled || !scaled_->BindTarget()) glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
  };
  bool hidden =
      cover_ && cover_({static_cast<float>(width), static_cast<float>(height)}) < kHiddenShare;
  if (hidden) {
    bindScreen();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  for (Camera* camera : queue_->cameras()) {
    RenderTexture* target = camera->targetTexture.get();
    if (hidden && !target) continue;
    int tw = target ? target->width() : sw, th = target ? target->height() : sh;
    auto bind = [&] {
      if (!target || !target->BindTarget()) bindScreen();
    };
    const auto& v = camera->viewport;
    int x = static_cast<int>(std::lround(v[0] * tw)), y = static_cast<int>(std::lround(v[1] * th));
    int w = static_cast<int>(std::lround(v[2] * tw)), h = static_cast<int>(std::lround(v[3] * th));
    w = std::min(w, tw - x);
    h = std::min(h, th - y);
    if (w <= 0 || h <= 0) continue;
    ++stats_.cameras;

    std::vector<ScreenFilter*> filters;
    Filters(*camera, filters);
    if (filters.empty()) {
      bind();
      scene_->DrawCamera(*queue_, *camera, x, y, w, h);
      continue;
    }
    RenderTexture& source = filters_->Source(w, h);
    source.BindTarget();
    if (camera->clearFlags != ClearFlags::kColor) {
      // The camera draws over what is already there: start from it.
      GLint drawn = 0;
      glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawn);
      bind();
      GLint from = 0;
      glGetIntegerv(GL_FRAMEBUFFER_BINDING, &from);
      glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(from));
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn));
      glBlitFramebuffer(x, y, x + w, y + h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawn));
    }
    scene_->DrawCamera(*queue_, *camera, 0, 0, w, h);
    RenderTexture* depthNormals = nullptr;
    if (camera->depthTextureMode == DepthTextureMode::kDepthNormals) {
      depthNormals = &filters_->DepthNormals(w, h);
      depthNormals->BindTarget();
      scene_->DrawDepthNormals(*queue_, *camera, w, h);
    }
    filters_->Run(filters, source, depthNormals, bind, x, y, w, h, time);
  }

  if (scaled) {
    // Stretched over the whole screen, filtered: the overlays go on top. A
    // textured pass rather than a framebuffer blit, which a software
    // rasteriser does at nearly twice the cost.
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    filters_->Copy(*scaled_);
  }

  auto t2 = Clock::now();
  glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
  painter_->Begin(width, height);
  // By copy: an overlay may add or remove overlays while it draws.
  for (size_t i = 0; i < overlays_.size(); ++i) {
    Overlay draw = overlays_[i].draw;
    draw(*painter_);
  }
  painter_->End();

  auto t3 = Clock::now();
  stats_.gatherSeconds = seconds(t0, t1);
  stats_.camerasSeconds = seconds(t1, t2);
  stats_.overlaySeconds = seconds(t2, t3);
  stats_.drawCalls = scene_->drawCalls + painter_->drawCalls();
  stats_.triangles = scene_->triangles;
  stats_.meshes = scene_->meshCount();
  stats_.glyphs = painter_->atlas().glyphCount();
  stats_.renderScale = scale;
}

}  // namespace nocta
