#include "engine/render/RenderScale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace nocta {

std::optional<float> ParseRenderScale(std::string_view text) {
  if (text == "auto") return kAutoRenderScale;
  // strtof on a checked plain decimal: the browser build's C++ library has
  // no floating-point from_chars, and strtof alone would take spaces, hex
  // and "inf".
  if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string_view::npos)
    return std::nullopt;
  std::string s(text);
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  if (end != s.c_str() + s.size()) return std::nullopt;
  if (!(v >= kMinRenderScale && v <= 1)) return std::nullopt;
  return v;
}

std::string RenderScaleText(float scale) {
  if (scale == kAutoRenderScale) return "auto";
  char text[16];
  std::snprintf(text, sizeof text, "%g", scale);
  return text;
}

float RenderScaleController::Update(double frameSeconds) {
  if (!std::isfinite(frameSeconds) || frameSeconds < 0) return scale();
  window_[filled_++] = frameSeconds;
  if (filled_ < kWindow) return scale();
  filled_ = 0;
  auto sorted = window_;
  std::nth_element(sorted.begin(), sorted.begin() + kWindow / 2, sorted.end());
  const double median = sorted[kWindow / 2];
  auto atPace = [](double t) { return t <= kBudget * kPace && t >= kBudget / kPace; };
  // Two medians at different steps give the fixed part: t = fixed + c s².
  // One held at the display's pace says nothing of the frame's cost.
  if (lastMedian_ >= 0 && lastStep_ != step_ && !atPace(lastMedian_) && !atPace(median)) {
    double s1 = kSteps[lastStep_] * kSteps[lastStep_], s2 = kSteps[step_] * kSteps[step_];
    double c = (lastMedian_ - median) / (s1 - s2);
    fixed_ = std::clamp(median - c * s2, 0.0, 0.9 * std::min(median, lastMedian_));
  }
  lastStep_ = step_;
  lastMedian_ = median;
  // The frame's time at step k.
  const double fixed = std::min(fixed_, 0.9 * median);
  auto at = [&](int k) {
    double r = kSteps[k] / kSteps[step_];
    return fixed + (median - fixed) * r * r;
  };

  if (probing_) {
    probing_ = false;
    if (median > kBudget * kPace) {
      int from = step_ + 1;
      probeAfter_[from] = std::min(2 * probeAfter_[from], kMaxProbeWindows);
      step_ = from;
      paced_ = 0;
      return scale();
    }
  }
  if (median > kFloor) {
    int k = std::min(step_ + 1, kStepCount - 1);
    while (k + 1 < kStepCount && at(k) > kFloor * kMargin) ++k;
    step_ = k;
    paced_ = 0;
  } else if (step_ > 0 && at(step_ - 1) < kBudget) {
    --step_;
    paced_ = 0;
  } else if (step_ > 0 && atPace(median)) {
    if (++paced_ >= probeAfter_[step_]) {
      --step_;
      paced_ = 0;
      probing_ = true;
    }
  } else {
    paced_ = 0;
  }
  return scale();
}

}  // namespace nocta
