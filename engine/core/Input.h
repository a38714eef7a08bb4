#pragma once
// Input state as the game reads it: virtual axes by name, keys by name, and
// the pointers (mouse and touches) of this frame. The platform layer (or the
// headless runner's timeline) writes it at the start of each frame.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace nocta {

// A named axis. Reading an unregistered axis gives 0; writing one that is
// not registered sets a value anyway (desktop bindings and scripted input
// write without owning the name). The move axes ("Horizontal", "Vertical")
// and the pad's ("pad ...") are clamped to -1 ... 1; a value that is not
// finite is not stored.
class Axes {
 public:
  // Refused (false) when the name is already taken.
  bool Register(std::string_view name);
  void Unregister(std::string_view name);
  bool IsRegistered(std::string_view name) const;
  void Set(std::string_view name, float value);
  float Get(std::string_view name) const;
  // Every value written so far (a recording of the run compares them).
  const std::map<std::string, float, std::less<>>& values() const { return values_; }
  void Clear() {
    values_.clear();
    registered_.clear();
  }

 private:
  std::map<std::string, float, std::less<>> values_;
  std::map<std::string, bool, std::less<>> registered_;
};

struct Pointer {
  int id = 0;         // 0 the mouse, touches from 1 up
  Vec2 position;      // screen pixels, origin bottom-left, y up
  Vec2 delta;         // movement since last frame
  bool down = false;  // went down this frame
  bool up = false;    // went up this frame
  bool held = false;
};

class Input {
 public:
  Axes& axes() { return axes_; }
  const Axes& axes() const { return axes_; }

  // Keys by lower-case name ("return", "a", "escape", "f11" ...).
  bool KeyDown(std::string_view key) const;  // went down this frame
  bool KeyHeld(std::string_view key) const;
  void PressKey(std::string_view key);  // goes down now, held until released
  void ReleaseKey(std::string_view key);
  // Takes a key for whoever handled it (a focused text field): it reads as
  // neither down nor held for anyone else until it is released.
  void TakeKey(std::string_view key);
  // The keys that went down this frame and are not taken.
  std::vector<std::string> keysDown() const;
  // The devices' raw marks, taken keys included, and setting them back: a
  // recording of the run takes them around the input step and a replay
  // writes them again, so the game reads the same keys.
  using KeyMarks = std::map<std::string, bool, std::less<>>;
  const KeyMarks& heldMarks() const { return held_; }
  const KeyMarks& downMarks() const { return downThisFrame_; }
  void SetKeyMarks(std::string_view key, bool held, bool down);

  const std::vector<Pointer>& pointers() const { return pointers_; }
  std::vector<Pointer>& mutablePointers() { return pointers_; }
  int touchCount() const;

  // Text typed this frame (UTF-8, after the input method has composed it),
  // and the text being composed but not yet committed.
  const std::string& typedText() const { return typed_; }
  const std::string& composition() const { return composition_; }
  void AddTypedText(std::string_view t) { typed_ += t; }
  void SetComposition(std::string_view t) { composition_ = std::string(t); }
  // Whether an input field wants text (the platform opens the on-screen
  // keyboard or input method while it does).
  bool textInputWanted = false;
  // Where the mouse rests over the window, pressed or not (screen pixels,
  // y up), for hover looks; nothing once it has left the window, and never
  // set by touches.
  std::optional<Vec2> hoverPoint;
  // Whether the mouse pointer is captured for looking around (hidden, and
  // its movement reported without limits as "mouse dx" / "mouse dy").
  bool pointerCaptured = false;

  // Clears the went-down/went-up marks and this frame's typed text; called
  // at the start of each frame before new events arrive.
  void BeginFrame();

 private:
  Axes axes_;
  std::map<std::string, bool, std::less<>> held_;
  std::map<std::string, bool, std::less<>> downThisFrame_;
  std::map<std::string, bool, std::less<>> taken_;
  std::vector<Pointer> pointers_;
  std::string typed_;
  std::string composition_;
};

}  // namespace nocta
