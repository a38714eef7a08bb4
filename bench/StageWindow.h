#pragma once
// A window on the engine for the stage benchmarks: the platform with vsync
// off, the interface drawn over the cameras, the render scale set (0 is
// automatic). Without a display, `error` says why and nothing is open.
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/UiRenderer.h"
#include "game/GameTypes.h"

namespace nocta {

struct StageWindow {
  Engine engine;
  std::unique_ptr<SdlPlatform> platform;
  std::unique_ptr<UiRenderer> ui;
  std::string error;

  explicit StageWindow(float scale) {
    RegisterGameTypes();
    WindowOptions wo;
    wo.vsync = false;
    try {
      platform = std::make_unique<SdlPlatform>(engine, wo);
    } catch (const std::exception& e) {
      error = e.what();
      return;
    }
    ui = std::make_unique<UiRenderer>(engine.ui(), platform->renderer());
    engine.SetPlatform(platform.get());
    platform->renderer().SetRenderScale(scale > 0 ? scale : kAutoRenderScale);
  }
  ~StageWindow() {
    if (platform) engine.SetPlatform(nullptr);
  }
};

}  // namespace nocta
