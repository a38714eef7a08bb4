#include "game/filters/DebugUI.h"

#include "engine/core/Object.h"
#include "game/filters/ToneFilter.h"
#include "game/filters/WaterColorFilter.h"

namespace nocta::WaterColorFilterSystem {

void DebugUI::Describe(TypeBuilder<DebugUI>& t) { t.op("Window", &DebugUI::Window); }

void DebugUI::Enabled() {
  _tone = object().GetComponent<ToneFilter>();
  _water = object().GetComponent<WaterColorFilter>();
  service<DebugWindows>().Add(this);
}

void DebugUI::Disabled() { service<DebugWindows>().Remove(this); }

void DebugUI::OnDebugGui(DebugGui& gui) {
  gui_ = &gui;
  _window = gui.Window(0, _window, "Debug UI", [this](int id) { Window(id); });
  gui_ = nullptr;
}

void DebugUI::Window(int32_t) {
  if (!gui_) return;  // only while the debug windows are drawn
  if (_tone) _tone->SetEnabled(gui_->Toggle(_tone->isEnabled(), "Tone-Based Shading"));
  if (_water) _water->SetEnabled(gui_->Toggle(_water->isEnabled(), "WaterColor Filter"));
  gui_->DragWindow();
}

}  // namespace nocta::WaterColorFilterSystem
