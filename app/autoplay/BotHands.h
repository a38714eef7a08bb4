#pragma once
// The autoplay bot's hands on the player's controls. Everything goes in as a
// person's fingers would put it there: the movement stick's and the look
// area's axes, taps on what the screen shows, text typed into the focused
// field. Nothing here calls the game's operations.
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace nocta {

class Engine;
class Object;

class BotHands {
 public:
  explicit BotHands(Engine& engine) : engine_(engine) {}

  // Called first in every frame's input step: lifts the finger of last
  // frame's tap and clears the look, so the view stops where it is unless
  // told again.
  void BeginFrame();

  // Walks along the ground in the world direction `dir` (its length, up to
  // 1, is the stick's deflection), whatever way the view faces.
  void Move(Vec3 dir);
  void Stop();

  // Turns the view towards the world point `p` by the look axes; true when
  // the view's centre is within `toleranceDegrees` of it.
  bool LookAt(Vec3 p, float toleranceDegrees);
  // The horizontal angle, in degrees, between the view and the way to `p`.
  float YawErrorTo(Vec3 p) const;

  // Taps the middle of a user-interface element; false (and no tap) when
  // it is hidden or something else lies over its middle.
  bool Tap(Object& element);
  // Whether the element is on screen and its middle is not covered.
  bool Shown(Object& element) const;
  // Taps a point of the screen in pixels (origin bottom-left).
  void TapScreen(Vec2 pixels);
  // Text typed on the keyboard, as the focused input field receives it.
  void Type(std::string_view text);

  // The player's view: the camera's world position and direction.
  Vec3 eye() const;
  Vec3 viewDirection() const;
  Vec3 feet() const;

 private:
  Object* Camera() const;
  Object* Body() const;
  Engine& engine_;
  bool lift_ = false;
};

}  // namespace nocta
