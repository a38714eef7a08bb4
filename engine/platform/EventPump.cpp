#include "engine/platform/EventPump.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/platform/WebPage.h"

namespace nocta {

namespace {

std::string Lower(const char* s) {
  std::string out = s ? s : "";
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string KeyName(const SDL_Keysym& k) {
  if (k.sym == SDLK_AC_BACK) return "escape";
  std::string name = Lower(SDL_GetKeyName(k.sym));
  return name.empty() ? Lower(SDL_GetScancodeName(k.scancode)) : name;
}

float PadAxis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
  constexpr float kDeadZone = 0.15f;
  float v = SDL_GameControllerGetAxis(pad, axis) / 32767.0f;
  float a = std::fabs(v);
  if (a < kDeadZone) return 0;
  // Rescaled past the dead zone so small tilts still start from zero.
  return std::copysign(std::min(1.0f, (a - kDeadZone) / (1 - kDeadZone)), v);
}

}  // namespace

EventPump::EventPump(GlWindow& window) : window_(window) {
  // Controllers already plugged in arrive as "added" events at the first
  // poll, like ones plugged in later.
  SDL_GameControllerEventState(SDL_ENABLE);
  // Desktop SDL starts with text input on; it follows Input::textInputWanted
  // from here, so the input method shows only while a field is edited.
  SDL_StopTextInput();
}

EventPump::~EventPump() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
}

void EventPump::Wait(int ms) {
#ifdef __EMSCRIPTEN__
  // The browser's page must never block: it sends no animation frames to a
  // hidden tab anyway, so there is nothing to sleep through.
  (void)ms;
#else
  SDL_WaitEventTimeout(nullptr, ms);
#endif
}

void EventPump::Press(Input& input, const std::string& key) {
  held_.insert(key);
  input.PressKey(key);
}

void EventPump::Release(Input& input, const std::string& key) {
  held_.erase(key);
  input.ReleaseKey(key);
}

void EventPump::ReleaseEverything(Input& input) {
  for (const auto& k : held_) input.ReleaseKey(k);
  held_.clear();
  pointers_.CancelAll(input);
}

void EventPump::Poll(Input& input) {
  pointers_.BeginFrame();
  input.axes().Set("mouse wheel", 0);
  input.axes().Set("mouse dx", 0);
  input.axes().Set("mouse dy", 0);
  FollowInputModes(input);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (observer) observer(e);
    Dispatch(e, input);
  }
  ReadPads(input);
}

// Pointer capture and text input follow what the game asks of Input.
void EventPump::FollowInputModes(Input& input) {
  // The game's own release ends the lock too: only a loss while captured
  // is the browser's doing.
  if (web_page::TakePointerLockLost() && captured_) input.pointerCaptured = false;
  if (input.pointerCaptured != captured_) {
    captured_ = input.pointerCaptured;
    SDL_SetRelativeMouseMode(captured_ ? SDL_TRUE : SDL_FALSE);
  }
  if (input.textInputWanted != textInput_) {
    // Starting it opens the on-screen keyboard or the input method.
    textInput_ = input.textInputWanted;
    web_page::ShowKeyboard(textInput_);
    if (textInput_) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
      input.SetComposition("");
    }
  }
}

void EventPump::Dispatch(const SDL_Event& e, Input& input) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      minimized_ = true;
      ReleaseEverything(input);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      minimized_ = false;
      break;
    case SDL_RENDER_DEVICE_RESET:
    case SDL_RENDER_TARGETS_RESET:
      gpuReset_ = true;
      break;
    case SDL_WINDOWEVENT:
      OnWindow(e.window.event, input);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      OnKey(e.key, input);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      OnMouseButton(e.button, input);
      break;
    case SDL_MOUSEMOTION:
      OnMouseMotion(e.motion, input);
      break;
    case SDL_TEXTINPUT:
      input.AddTypedText(e.text.text);
      break;
    case SDL_TEXTEDITING:
      // The whole text being composed (empty once it is committed).
      input.SetComposition(e.edit.text);
      break;
    case SDL_MOUSEWHEEL:
      input.axes().Set("mouse wheel", input.axes().Get("mouse wheel") + e.wheel.preciseY);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      OnFinger(e.tfinger, input);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      OnPadAdded(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      OnPadRemoved(e.cdevice.which, input);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto button = static_cast<SDL_GameControllerButton>(e.cbutton.button);
      const char* name = SDL_GameControllerGetStringForButton(button);
      if (!name) break;
      std::string key = "pad " + std::string(name);
      e.type == SDL_CONTROLLERBUTTONDOWN ? Press(input, key) : Release(input, key);
      break;
    }
    default:
      break;
  }
}

void EventPump::OnWindow(uint8_t event, Input& input) {
  switch (event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      leftForeground_ = true;
      ReleaseEverything(input);
      input.hoverPoint.reset();
      break;
    case SDL_WINDOWEVENT_LEAVE:
      input.hoverPoint.reset();
      break;
#ifdef __EMSCRIPTEN__
    // A page's window is hidden when its tab is in the background.
    case SDL_WINDOWEVENT_HIDDEN:
#endif
    case SDL_WINDOWEVENT_MINIMIZED:
      minimized_ = true;
      leftForeground_ = true;
      ReleaseEverything(input);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      minimized_ = false;
      break;
    default:
      break;
  }
}

void EventPump::OnKey(const SDL_KeyboardEvent& k, Input& input) {
  if (k.type == SDL_KEYUP) {
    Release(input, KeyName(k.keysym));
    return;
  }
  if (k.repeat) return;
  bool alt = (k.keysym.mod & KMOD_ALT) != 0;
  if (k.keysym.sym == SDLK_F11 ||
      (alt && (k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER)))
    window_.ToggleFullscreen();
  if (k.keysym.sym == SDLK_AC_BACK && quitOnBackKey) quit_ = true;
  Press(input, KeyName(k.keysym));
}

// Window points (y down) to drawable pixels (y up).
Vec2 EventPump::MouseAt(int x, int y) const {
  float scale = window_.pixelScale();
  return {x * scale, static_cast<float>(window_.drawableHeight()) - y * scale};
}

void EventPump::OnMouseButton(const SDL_MouseButtonEvent& b, Input& input) {
  if (b.which == SDL_TOUCH_MOUSEID) return;  // a touch, seen as such already
  bool down = b.type == SDL_MOUSEBUTTONDOWN;
  if (b.button == SDL_BUTTON_LEFT) {
    Vec2 at = MouseAt(b.x, b.y);
    input.hoverPoint = at;
    down ? pointers_.Down(input, PointerTracker::kMouse, at)
         : pointers_.Up(input, PointerTracker::kMouse, at);
    return;
  }
  std::string key = b.button == SDL_BUTTON_RIGHT    ? "mouse right"
                    : b.button == SDL_BUTTON_MIDDLE ? "mouse middle"
                                                    : "mouse other";
  down ? Press(input, key) : Release(input, key);
}

void EventPump::OnMouseMotion(const SDL_MouseMotionEvent& m, Input& input) {
  if (m.which == SDL_TOUCH_MOUSEID) return;
  pointers_.Move(input, PointerTracker::kMouse, MouseAt(m.x, m.y));
  input.hoverPoint = MouseAt(m.x, m.y);
  // Raw movement for mouse look, also while the pointer is captured.
  float scale = window_.pixelScale();
  input.axes().Set("mouse dx", input.axes().Get("mouse dx") + m.xrel * scale);
  input.axes().Set("mouse dy", input.axes().Get("mouse dy") - m.yrel * scale);
}

void EventPump::OnFinger(const SDL_TouchFingerEvent& f, Input& input) {
  // Finger positions are fractions of the window.
  float width = static_cast<float>(window_.drawableWidth());
  float height = static_cast<float>(window_.drawableHeight());
  Vec2 at{f.x * width, (1 - f.y) * height};
  int64_t source = static_cast<int64_t>(f.fingerId);
  if (source == PointerTracker::kMouse) source = INT64_MIN;
  if (f.type == SDL_FINGERDOWN)
    pointers_.Down(input, source, at);
  else if (f.type == SDL_FINGERUP)
    pointers_.Up(input, source, at);
  else
    pointers_.Move(input, source, at);
}

void EventPump::OnPadAdded(int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) return;
  int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (pads_.count(id))
    SDL_GameControllerClose(pad);  // already open
  else
    pads_[id] = pad;
}

void EventPump::OnPadRemoved(int instanceId, Input& input) {
  auto it = pads_.find(instanceId);
  if (it == pads_.end()) return;
  SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
  pads_.erase(it);
  // Its buttons will not report their release.
  for (auto k = held_.begin(); k != held_.end();)
    if (k->rfind("pad ", 0) == 0) {
      input.ReleaseKey(*k);
      k = held_.erase(k);
    } else {
      ++k;
    }
}

void EventPump::ReadPads(Input& input) {
  if (pads_.empty() && !padAxesSet_) return;
  static constexpr SDL_GameControllerAxis kAxes[] = {
      SDL_CONTROLLER_AXIS_LEFTX,       SDL_CONTROLLER_AXIS_LEFTY,
      SDL_CONTROLLER_AXIS_RIGHTX,      SDL_CONTROLLER_AXIS_RIGHTY,
      SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT};
  for (SDL_GameControllerAxis axis : kAxes) {
    // With several pads, the one pushed furthest wins.
    float v = 0;
    for (auto& [id, pad] : pads_) {
      float p = PadAxis(static_cast<SDL_GameController*>(pad), axis);
      if (std::fabs(p) > std::fabs(v)) v = p;
    }
    if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;
    input.axes().Set("pad " + std::string(SDL_GameControllerGetStringForAxis(axis)), v);
  }
  padAxesSet_ = !pads_.empty();
}

}  // namespace nocta
