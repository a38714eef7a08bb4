#ifdef NOCTA_RENDER_TESTS
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "engine/render/RenderScale.h"

using namespace nocta;

namespace {

// A run of windows, each of kWindow frames of one frame time (ms).
struct Frames {
  double ms;
  int windows = 1;
};

struct Case {
  const char* name;
  std::vector<Frames> runs;
  // The scale after each window, one entry per window.
  std::vector<float> scales;
};

// Scales written as runs: {{0.85, 3}, {1, 1}} is 0.85, 0.85, 0.85, 1.
std::vector<float> Runs(std::initializer_list<std::pair<float, int>> runs) {
  std::vector<float> v;
  for (auto [scale, n] : runs) v.insert(v.end(), n, scale);
  return v;
}

}  // namespace

TEST(RenderScaleController, StepsOnWindowsOfFrameTimesWithHysteresis) {
  const double vsync = 1000.0 / 60;
  const Case cases[] = {
      {"short frames keep full scale", {{10, 3}}, {1, 1, 1}},
      // 40 ms at 1: 28.9 at 0.85, 19.6 at 0.7, 10 at 0.5 fits 19.
      {"far too slow jumps to the step that fits", {{40}}, {0.5f}},
      // 80 ms at 1 is 20 at 0.5, over 19; 12.8 at 0.4 fits.
      {"slower still takes the lowest step", {{80}}, {0.4f}},
      {"a little slow goes down one step", {{22}}, {0.85f}},
      // Between the two thresholds nothing moves, either way.
      {"between 50 and 60 a second holds", {{19, 4}}, {1, 1, 1, 1}},
      {"short at a low step climbs while the larger step fits",
       {{40}, {6}, {6}},  // 6 ms at 0.5 is 11.8 at 0.7; 6 at 0.7 is 8.8 at 0.85
       {0.5f, 0.7f, 0.85f}},
      // 13 ms at 0.85 would be 18 at 1: over the budget, so no step up,
      // and 13 is not slow, so no step down.
      {"never climbs to a step it would leave again",
       {{22}, {13, 3}},
       {0.85f, 0.85f, 0.85f, 0.85f}},
      // At the display's pace the time says nothing of the room left: after
      // ten such windows one step up is tried; missing the pace there goes
      // back, and the next try waits twice as long.
      {"probes up at the display's pace and backs off",
       {{22}, {vsync, 10}, {33}, {vsync, 20}},
       Runs({{0.85f, 10}, {1, 1}, {0.85f, 20}, {1, 1}})},
      {"a probe that keeps the pace stays", {{22}, {vsync, 12}}, Runs({{0.85f, 10}, {1, 3}})},
      // 14 ms at 0.5 after 40 at 1 is 5.3 fixed, so 22 at 0.7; it is not
      // the display's pace either
      // (15.7 ... 17.7 ms), so there is nothing to try.
      {"frames well inside the budget are not held: no probe",
       {{40}, {14, 12}},
       Runs({{0.5f, 13}})},
  };
  for (const Case& c : cases) {
    RenderScaleController rs;
    std::vector<float> got;
    for (const Frames& r : c.runs)
      for (int w = 0; w < r.windows; ++w) {
        for (int f = 0; f < RenderScaleController::kWindow; ++f) rs.Update(r.ms / 1000);
        got.push_back(rs.scale());
      }
    EXPECT_EQ(got, c.scales) << c.name;
  }
}

// Frame times that answer the scale as a software renderer's do: a fixed
// part (the interface, the stretch, the browser's compositing) and a part
// that goes with the pixels drawn.
TEST(RenderScaleController, SettlesAtTheHighestStepThatHoldsFiftyAndStays) {
  struct {
    const char* name;
    double fixedMs, pixelsMs;  // the frame at scale s: fixed + pixels * s²
    float settles;
  } const cases[] = {
      // 40 ms at 1, 25.7 at 0.7, 19 at 0.5, 16.5 at 0.4: taken as all
      // pixels, 19 at 0.5 would be read as room to spare at 0.4.
      {"a large fixed part keeps the highest step under 20 ms", 12, 28, 0.5f},
      {"36 ms, mostly pixels", 4, 32, 0.7f},  // 19.7 at 0.7
      {"nothing holds 50: the lowest step", 14, 40, 0.4f},
      {"holding 60 at full scale stays there", 4, 12, 1},
      {"between 50 and 60 at full scale stays there", 6, 13, 1},
  };
  for (const auto& c : cases) {
    RenderScaleController rs;
    std::vector<float> seen;
    for (int w = 0; w < 60; ++w) {
      for (int f = 0; f < RenderScaleController::kWindow; ++f) {
        double s = rs.scale();
        rs.Update((c.fixedMs + c.pixelsMs * s * s) / 1000);
      }
      if (w >= 10) seen.push_back(rs.scale());
    }
    // Settled within ten windows, and never moved again.
    EXPECT_EQ(seen, std::vector<float>(seen.size(), c.settles)) << c.name;
  }
}

TEST(RenderScaleController, DecidesOnlyAtTheEndOfAWindowAndOnItsMedian) {
  RenderScaleController rs;
  for (int f = 0; f + 1 < RenderScaleController::kWindow; ++f)
    EXPECT_EQ(rs.Update(0.05), 1) << "frame " << f;
  EXPECT_EQ(rs.Update(0.05), 0.5f);  // the window's last frame decides
  // Times that cannot be (a clock gone backwards) are not frames: they
  // neither fill a window nor read as short ones.
  for (int f = 0; f < 3 * RenderScaleController::kWindow; ++f) rs.Update(-1);
  EXPECT_EQ(rs.scale(), 0.5f);

  // A stall (a scene load) among short frames changes nothing.
  RenderScaleController calm;
  calm.Update(2.0);
  calm.Update(std::numeric_limits<double>::quiet_NaN());  // ignored
  for (int f = 1; f < 2 * RenderScaleController::kWindow; ++f) calm.Update(0.008);
  EXPECT_EQ(calm.scale(), 1);
}

TEST(RenderScale, ParsesAutoOrAFractionFromHalfToOne) {
  struct {
    const char* text;
    std::optional<float> value;
  } const cases[] = {{"auto", kAutoRenderScale},
                     {"1", 1.0f},
                     {"0.5", 0.5f},
                     {"0.75", 0.75f},
                     {"0.49", {}},
                     {"1.01", {}},
                     {"", {}},
                     {"0.7x", {}},
                     {"Auto", {}},
                     {"nan", {}},
                     {"0", {}}};
  for (const auto& c : cases) EXPECT_EQ(ParseRenderScale(c.text), c.value) << c.text;
  EXPECT_EQ(RenderScaleText(kAutoRenderScale), "auto");
  EXPECT_EQ(ParseRenderScale(RenderScaleText(0.85f)), 0.85f);
}

#endif  // NOCTA_RENDER_TESTS
