#pragma once
// The render scale: the 3D view can be drawn at a fraction of the screen's
// resolution and stretched to fill it, while the user interface stays at
// full resolution. On a machine that shades pixels on its processor the
// cost of a frame is nearly proportional to the pixels drawn, so this is
// the one setting that buys back the frame rate there.
//
// A scale is a fixed fraction (kMinRenderScale ... 1) or automatic
// (kAutoRenderScale), in which case RenderScaleController picks one of its
// steps from the frame times it is fed.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace nocta {

inline constexpr float kAutoRenderScale = 0;
inline constexpr float kMinRenderScale = 0.5f;

// "auto" or a number from 0.5 to 1; nothing for anything else.
std::optional<float> ParseRenderScale(std::string_view text);
// What ParseRenderScale reads back: "auto", or the number.
std::string RenderScaleText(float scale);

// Picks the scale from frame times, lowering it when frames run long and
// raising it when they are short, with hysteresis: it decides once per
// window of kWindow frames, on the window's median (a single stall, such
// as a scene load, does not count), so it never flips from frame to frame.
// A frame's time is taken as a fixed part plus a part that goes with the
// pixels drawn; the fixed part (the interface, the stretch to the screen,
// the browser's own compositing) is learnt from the medians on either side
// of each step taken. Taking the whole frame as proportional to pixels
// would promise more from a lower step than it gives, and slide to the
// lowest step where a higher one holds the frame rate.
//   - Too slow (median above kFloor, under 50 frames a second): down to
//     the largest step at which the frame would fit kFloor with a margin;
//     at least one step.
//   - Clearly fast: up one step when the frame would still fit kBudget at
//     that step. Between the two nothing moves, and a step just left for
//     being slow is never taken again on a steady load.
//   - Held at the display's pace (vsync: the frame time says nothing of
//     the room left): after kProbeWindows such windows it tries one step
//     up, and goes back if the next window misses the pace, waiting twice
//     as long before it tries that step again. Frames clearly shorter than
//     the budget are not held by the display (no vsync, or a faster one),
//     so they tell the room left, and there is nothing to probe.
class RenderScaleController {
 public:
  // The automatic scale goes one step below the lowest fixed one: on a
  // software renderer the wide views of the house need it for 60 a second,
  // and a machine that is fast enough climbs back up.
  static constexpr std::array<float, 5> kSteps{1.0f, 0.85f, 0.7f, 0.5f, 0.4f};
  static constexpr double kBudget = 1.0 / 60;  // what a step up must still fit
  static constexpr double kFloor = 1.0 / 50;   // slower than this steps down
  static constexpr double kMargin = 0.95;      // a step down aims this far inside kFloor
  static constexpr int kWindow = 20;
  static constexpr double kPace = 1.06;  // within this factor of the budget: at the pace
  static constexpr int kProbeWindows = 10;
  static constexpr int kMaxProbeWindows = 160;

  // Feeds the time one whole frame took (seconds from the start of one to
  // the start of the next); returns the scale to draw the next frame at.
  float Update(double frameSeconds);
  float scale() const { return kSteps[step_]; }
  int step() const { return step_; }

 private:
  static constexpr int kStepCount = static_cast<int>(kSteps.size());

  std::array<double, kWindow> window_{};
  int filled_ = 0;
  int step_ = 0;
  double fixed_ = 0;  // seconds of a frame that do not go with its pixels
  int lastStep_ = 0;  // the step of the last window, and its median
  double lastMedian_ = -1;
  int paced_ = 0;         // windows in a row at the display's pace
  bool probing_ = false;  // the last step up was a probe, not yet confirmed
  std::array<int, kStepCount> probeAfter_{kProbeWindows, kProbeWindows, kProbeWindows,
                                          kProbeWindows, kProbeWindows};
};

}  // namespace nocta
