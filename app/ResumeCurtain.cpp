/*
 * Paints a full-window loading screen through a callback registered with the renderer for the
 * object's lifetime. Each draw recomputes the layout from the painter's current size and reads the
 * last progress set, so a resize or new share needs no other call.
 */
#include "app/ResumeCurtain.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/UiLayout.h"

namespace nocta {

namespace {
constexpr Color Hex(unsigned rgb) {
  return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1};
}
// As the scenes' Loader draws them.
constexpr Color kCurtain = Hex(0x050407), kText = Hex(0xd8c9b0), kTrack = Hex(0x2a2630),
                kFill = Hex(0xc23b3b);
}  // namespace

ResumeCurtain::ResumeCurtain(Renderer& renderer) : renderer_(renderer) {
  overlay_ = renderer.AddOverlay(1 << 20, [this](Painter& p) { Draw(p); });
}

// The callback holds this object's address, so it must go first; the renderer has to outlive the
// curtain.
ResumeCurtain::~ResumeCurtain() { renderer_.RemoveOverlay(overlay_); }

void ResumeCurtain::Draw(Painter& p) const {
  Vec2 size = p.size();
  // Laid out in the interface's 1280 x 720 units, scaled and centred as a
  // canvas is.
  float s = UiLayout::CanvasScale(size);
  float right = size.x * 0.5f + 640 * s;
  p.FillRect({0, 0, size.x, size.y}, kCurtain);
  TextStyle label;
  label.size = 40 * s;
  label.color = kText;
  label.align = HAlign::kRight;
  label.valign = VAlign::kBottom;
  label.wrap = false;
  label.rich = false;
  p.DrawText({right - 540 * s, 120 * s, 480 * s, 80 * s}, "読み込み中...", label);
  Rect bar{size.x * 0.5f - 360 * s, 60 * s, 720 * s, 16 * s};
  float share = std::clamp(progress_, 0.0f, 1.0f);
  p.FillRect(bar, kTrack, 8 * s);
  // The fill is never narrower than its height, keeping its 8-unit corners round: at 1% it is 16
  // units wide, not 7.2.
  if (share > 0) p.FillRect({bar.x, bar.y, std::max(bar.h, bar.w * share), bar.h}, kFill, 8 * s);
  TextStyle number = label;
  number.size = 24 * s;
  number.align = HAlign::kLeft;
  number.valign = VAlign::kMiddle;
  // Rounded down, so 0.996 shows 99% and 100% appears only at a full share.
  std::string percent = std::to_string(static_cast<int>(std::floor(share * 100))) + "%";
  p.DrawText({bar.right() + 16 * s, bar.y - 12 * s, 120 * s, 40 * s}, percent, number);
}

}  // namespace nocta
