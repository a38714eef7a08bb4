#pragma once
// A small hidden window with the engine drawing into it, in a desktop GL
// 3.3 or a GL ES 3.0 context (the parameter), and the picture of the last
// frame. Skips the test when there is no display or no Japanese font.
#include <gtest/gtest.h>

#include <memory>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLocator.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"

namespace nocta::test {

struct Window : ::testing::TestWithParam<bool> {
#if defined(__SANITIZE_ADDRESS__)
  // The system's GL driver keeps a few allocations until exit and unloads
  // its code before the leak check runs, so they cannot be told apart from
  // ours; the logic these tests reach is leak-checked by the other tests.
  __lsan::ScopedDisabler driverAllocations;
#endif
  std::unique_ptr<Engine> engine;
  std::unique_ptr<SdlPlatform> platform;
  ScreenImage shot;

  void SetUp() override {
    engine = std::make_unique<Engine>();
    WindowOptions o;
    o.width = 160;
    o.height = 120;
    o.hidden = true;
    o.vsync = false;
    o.gles = GetParam();
    try {
      platform = std::make_unique<SdlPlatform>(*engine, o);
    } catch (const PlatformError& e) {
      GTEST_SKIP() << "no display: " << e.what();
    } catch (const FontError& e) {
      GTEST_SKIP() << e.what();
    }
    engine->SetPlatform(platform.get());
  }
  void TearDown() override {
    if (engine) engine->SetPlatform(nullptr);
    platform.reset();
    engine.reset();
  }
  Object* Solid(const char* name, Vec3 at, Color c, int layer = 0, MeshKind kind = MeshKind::kBox) {
    Object* o = engine->world().CreateObject(name);
    o->transform().SetPosition(at);
    o->SetLayer(layer);
    auto& m = o->AddComponent<MeshRenderer>();
    m.mesh = kind;
    m.color = c;
    m.lit = false;
    return o;
  }
  void Frame() {
    platform->CaptureNextFrame([this](const ScreenImage& s) { shot = s; });
    engine->Frame(1 / 60.0f);
    ASSERT_EQ(shot.width, platform->window().drawableWidth());
  }
  // Colour at x, y from the bottom-left, as 0xrrggbb.
  unsigned At(int x, int y) const {
    const uint8_t* p = &shot.rgba[(static_cast<size_t>(shot.height - 1 - y) * shot.width + x) * 4];
    return static_cast<unsigned>(p[0]) << 16 | p[1] << 8 | p[2];
  }
};

}  // namespace nocta::test
