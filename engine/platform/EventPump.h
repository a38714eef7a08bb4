#pragma once
// Turns SDL's events into the frame's input:
//   keys      by lower-case name: "w", "a", "return", "escape", "f11", "tab",
//             "left", "space", "left shift" (SDL's key names, lower-cased);
//             a phone's back key arrives as "escape";
//   pointers  the left mouse button as pointer 0, touches from 1 up, in
//             pixels of a y-up screen (origin bottom-left);
//   axes      "mouse wheel" (notches this frame);
//   text      typed text and the input method's composition, while
//             Input::textInputWanted asks for them (it opens the on-screen
//             keyboard);
//   pads      game controllers, plugged in at any time: buttons as keys
//             "pad a", "pad b", "pad start", "pad dpup", ... and sticks and
//             triggers as axes "pad leftx", "pad lefty" (up positive),
//             "pad rightx", "pad righty", "pad lefttrigger", "pad righttrigger".
// F11 and Alt+Enter toggle borderless fullscreen. Losing focus releases
// every held key and pointer, since their releases will go elsewhere.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Input.h"
#include "engine/platform/GlWindow.h"
#include "engine/platform/PointerTracker.h"

union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_MouseButtonEvent;
struct SDL_MouseMotionEvent;
struct SDL_TouchFingerEvent;

namespace nocta {

class EventPump {
 public:
  explicit EventPump(GlWindow& window);
  ~EventPump();
  EventPump(const EventPump&) = delete;
  EventPump& operator=(const EventPump&) = delete;

  // Takes every pending event. Call after Input::BeginFrame.
  void Poll(Input& input);
  // Sleeps until an event arrives or `ms` pass (while paused).
  void Wait(int ms);

  bool quitRequested() const { return quit_; }
  void RequestQuit() { quit_ = true; }
  bool focused() const { return focused_; }
  bool minimized() const { return minimized_; }
  // The game holds its simulation while this is true.
  bool paused() const { return minimized_ || !focused_; }
  // Whether the window was minimised or lost focus since the last call,
  // even if it is back by now (a browser sends no frames to a hidden tab,
  // so its going and coming back arrive in one poll).
  bool TakeLeftForeground() { return std::exchange(leftForeground_, false); }
  // Whether SDL said since the last call that the graphics device was
  // reset or its render targets lost: everything on the GPU must be made
  // again.
  bool TakeGpuReset() { return std::exchange(gpuReset_, false); }
  int padCount() const { return static_cast<int>(pads_.size()); }
  // Whether the phone's back key quits (the engine's setting).
  bool quitOnBackKey = false;
  // Sees every event before the game does (the debug windows).
  std::function<void(const SDL_Event&)> observer;

 private:
  void FollowInputModes(Input& input);
  void Dispatch(const SDL_Event& e, Input& input);
  void OnWindow(uint8_t event, Input& input);
  void OnKey(const SDL_KeyboardEvent& k, Input& input);
  void OnMouseButton(const SDL_MouseButtonEvent& b, Input& input);
  void OnMouseMotion(const SDL_MouseMotionEvent& m, Input& input);
  void OnFinger(const SDL_TouchFingerEvent& f, Input& input);
  void OnPadAdded(int deviceIndex);
  void OnPadRemoved(int instanceId, Input& input);
  Vec2 MouseAt(int x, int y) const;
  void Press(Input& input, const std::string& key);
  void Release(Input& input, const std::string& key);
  void ReleaseEverything(Input& input);
  void ReadPads(Input& input);

  GlWindow& window_;
  PointerTracker pointers_;
  std::set<std::string> held_;
  std::map<int, void*> pads_;  // instance id → SDL_GameController
  bool quit_ = false, focused_ = true, minimized_ = false, leftForeground_ = false;
  bool gpuReset_ = false;
  bool padAxesSet_ = false;
  bool textInput_ = false;  // SDL text input started
  bool captured_ = false;   // pointer captured for mouse look
};

}  // namespace nocta
