#include "engine/platform/SdlPlatform.h"

#include <SDL.h>
#include <time.h>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/WebPage.h"

namespace nocta {

SdlPlatform::SdlPlatform(Engine& engine, const WindowOptions& options) : engine_(&engine) {
  // A touch must arrive once, as a touch: no mouse events made from
  // touches, and no touches made from the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  // In the browser the data folder is a copy that the page keeps in storage.
  engine.dataFolder().SetWriteHook(web_page::DataFolderChanged);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw PlatformError(std::string("cannot start SDL video: ") + SDL_GetError());
  // Controllers are a bonus: a machine without the subsystem still plays.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  try {
    window_ = std::make_unique<GlWindow>(options);
    events_ = std::make_unique<EventPump>(*window_);
    renderer_ = std::make_unique<Renderer>(options.gles);
    debugGui_ = std::make_unique<DebugGuiLayer>(*window_);
    events_->observer = [this](const SDL_Event& e) { debugGui_->Process(e); };
  } catch (...) {
    debugGui_.reset();
    renderer_.reset();
    events_.reset();
    window_.reset();
    SDL_Quit();
    throw;
  }
}

SdlPlatform::~SdlPlatform() {
  debugGui_.reset();
  renderer_.reset();  // GPU objects go before their context
  events_.reset();
  window_.reset();
  SDL_Quit();
}

void SdlPlatform::PollInput(Input& input) {
  // A phone's notch and home indicator, as the page reports them.
  if (UiInsets safe; web_page::SafeArea(static_cast<float>(window_->drawableWidth()),
                                        static_cast<float>(window_->drawableHeight()), safe))
    engine_->ui().SetSafeArea(safe);
  events_->quitOnBackKey = engine_->runState().quitOnBackKey;
  events_->Poll(input);
}

void SdlPlatform::CaptureNextFrame(std::function<void(const ScreenImage&)> done) {
  capture_ = std::move(done);
}

double SdlPlatform::ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

bool SdlPlatform::KeepContext() {
  auto lose = [this] {
    debugGui_->LoseContext();
    renderer_->LoseContext();
  };
  // A browser takes the context away and may give it back later (the page
  // is told once drawing can go on); the game waits in its pause menu
  // meanwhile, as the page asked for when the context went.
  web_page::ContextChange web = web_page::TakeContextChange();
  if (web.lost && !renderer_->contextLost()) {
    Log::Info("graphics context lost; waiting for it to come back");
    lose();
  }
  // A desktop driver's reset leaves a context that draws nothing: a new one.
  if (events_->TakeGpuReset()) {
    Log::Info("graphics device reset; making everything on it again");
    lose();
    window_->RecreateContext();
    renderer_->RestoreContext();
  }
  if (web.restored && renderer_->contextLost()) {
    renderer_->RestoreContext();
    Log::Info("graphics context back");
  }
  return !renderer_->contextLost();
}

void SdlPlatform::Render() {
  if (!KeepContext()) return;
  using Clock = std::chrono::steady_clock;
  auto t0 = Clock::now();
  double cpu0 = ThreadCpuSeconds();
  int w = window_->drawableWidth(), h = window_->drawableHeight();
  renderer_->RenderFrame(engine_->world(), w, h, static_cast<float>(engine_->time().time));
  // Debug windows over everything, and in any picture taken of the frame.
  debugGui_->Draw(engine_->debugWindows());
  if (capture_) {
    auto done = std::move(capture_);
    capture_ = nullptr;
    done(ScreenCapture::Read(w, h));
  }
  auto t1 = Clock::now();
  double cpu1 = ThreadCpuSeconds();
  drawCpuSeconds_ = cpu1 - cpu0;
  window_->Swap();
  auto t2 = Clock::now();
  presentCpuSeconds_ = ThreadCpuSeconds() - cpu1;
  drawSeconds_ = std::chrono::duration<double>(t1 - t0).count();
  presentSeconds_ = std::chrono::duration<double>(t2 - t1).count();
}

void SdlPlatform::RenderOverlays() {
  if (!KeepContext()) return;
  int w = window_->drawableWidth(), h = window_->drawableHeight();
  renderer_->RenderOverlays(w, h);
  if (capture_) {
    auto done = std::move(capture_);
    capture_ = nullptr;
    done(ScreenCapture::Read(w, h));
  }
  window_->Swap();
}

void SdlPlatform::Rebind(Engine& engine) {
  engine_ = &engine;
  engine.dataFolder().SetWriteHook(web_page::DataFolderChanged);
}

}  // namespace nocta
