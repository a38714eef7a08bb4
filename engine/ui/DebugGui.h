#pragma once
// Debug windows drawn immediately, each frame, after the user interface:
// a component that wants one implements DebugGuiClient and adds itself to
// the world's DebugWindows while it is enabled. In a window the platform
// draws them with its immediate-mode backend; headless nothing draws them,
// and tests hand a DebugGui of their own to DebugWindows::Draw.
#include <functional>
#include <string>
#include <vector>

namespace nocta {

// Pixels from the screen's top-left corner.
struct DebugRect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const DebugRect&) const = default;
};

class DebugGui {
 public:
  virtual ~DebugGui() = default;
  // A window `id` placed at `rect` (at least that size) with `title`;
  // `contents(id)` draws what is in it. Returns where the window is now,
  // after any drag: pass that back next frame to keep it there.
  virtual DebugRect Window(int id, DebugRect rect, const std::string& title,
                           const std::function<void(int)>& contents) = 0;
  // A check box; returns the value after this frame's clicks.
  virtual bool Toggle(bool value, const std::string& label) = 0;
  // Inside a window: dragging anywhere on it moves it.
  virtual void DragWindow() = 0;
};

class DebugGuiClient {
 public:
  virtual void OnDebugGui(DebugGui& gui) = 0;

 protected:
  ~DebugGuiClient() = default;
};

// A world service: the clients to draw, in the order they were added.
class DebugWindows {
 public:
  void Add(DebugGuiClient* c);
  void Remove(DebugGuiClient* c);
  bool empty() const { return clients_.empty(); }
  // A client may add or remove clients while it draws.
  void Draw(DebugGui& gui);

 private:
  std::vector<DebugGuiClient*> clients_;
};

}  // namespace nocta
