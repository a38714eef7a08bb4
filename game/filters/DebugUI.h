#pragma once
// A small draggable debug window with a switch for each filter of its
// object (the tone shading and the watercolour).
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/DebugGui.h"

namespace nocta::WaterColorFilterSystem {

class ToneFilter;
class WaterColorFilter;

class DebugUI : public Component, public DebugGuiClient {
  NOCTA_COMPONENT(DebugUI)
 public:
  // Takes the object's filters and joins the debug windows.
  void Enabled() override;
  void Disabled() override;
  void OnDebugGui(DebugGui& gui) override;
  // The window's contents: the two switches; the window drags from
  // anywhere on it.
  void Window(int32_t id);

  const DebugRect& window() const { return _window; }

 private:
  Handle<ToneFilter> _tone;
  Handle<WaterColorFilter> _water;
  DebugRect _window{10, 10, 80, 50};
  DebugGui* gui_ = nullptr;  // during OnDebugGui
};

}  // namespace nocta::WaterColorFilterSystem
