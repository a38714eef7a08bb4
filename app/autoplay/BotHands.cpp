/*
 * Turns the bot's intentions into controller stick axes, pointer entries and typed text in the
 * engine's Input. BeginFrame has to come first in a frame, as it zeroes the look axes and ends the
 * previous tap; the movement axes keep their value until Move or Stop writes them. A tap spans two
 * frames, with lift_ carrying it from TapScreen to the next BeginFrame.
 */
#include "app/autoplay/BotHands.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/ui/UiSystem.h"

namespace nocta {

namespace {
// The bot holds a game controller: its sticks are input the player has in
// every build, and nothing else writes them headless.
constexpr const char* kMoveX = "pad leftx";
constexpr const char* kMoveY = "pad lefty";
constexpr const char* kLookX = "pad rightx";
constexpr const char* kLookY = "pad righty";
// Stick deflection per degree of error: full deflection from about 25
// degrees off, easing in below so the view settles without overshooting.
constexpr float kLookGain = 1.0f / 25;

// Zero along +z and 90 along +x.
float Yaw(Vec3 d) { return std::atan2(d.x, d.z) * kRad2Deg; }
float Pitch(Vec3 d) {  // positive looks down, as the view's angles count it
  float flat = std::sqrt(d.x * d.x + d.z * d.z);
  // A point 1 below and 1 ahead gives atan2(-1, 1) = -45, negated to 45.
  return -std::atan2(d.y, flat) * kRad2Deg;
}
// Lets a hit on a child, such as a label on a button, count as a hit on the element itself.
bool IsOrUnder(Object* o, Object* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}
}  // namespace

Object* BotHands::Camera() const { return engine_.world().Find("/Player/Camera"); }
Object* BotHands::Body() const { return engine_.world().Find("/Player"); }

Vec3 BotHands::eye() const {
  Object* c = Camera();
  return c ? c->transform().position() : Vec3{};
}
Vec3 BotHands::viewDirection() const {
  Object* c = Camera();
  return c ? c->transform().forward() : Vec3::Forward();
}
Vec3 BotHands::feet() const {
  Object* b = Body();
  return b ? b->transform().position() : Vec3{};
}

void BotHands::BeginFrame() {
  Input& in = engine_.input();
  if (lift_) {
    for (auto& p : in.mutablePointers())
      if (p.id == 0) {
        p.held = false;
        p.up = true;
      }
    lift_ = false;
  }
  in.axes().Set(kLookX, 0);
  in.axes().Set(kLookY, 0);
}

void BotHands::Move(Vec3 dir) {
  Vec3 f = viewDirection();
  // Flattened and normalized again, so that looking up or down does not shorten the step.
  Vec3 forward = Vec3{f.x, 0, f.z}.Normalized();
  Vec3 right{forward.z, 0, -forward.x};
  Vec3 d{dir.x, 0, dir.z};
  engine_.input().axes().Set(kMoveX, Clamp(Dot(d, right), -1, 1));
  engine_.input().axes().Set(kMoveY, Clamp(Dot(d, forward), -1, 1));
}

void BotHands::Stop() {
  engine_.input().axes().Set(kMoveX, 0);
  engine_.input().axes().Set(kMoveY, 0);
}

float BotHands::YawErrorTo(Vec3 p) const {
  return DeltaAngle(Yaw(viewDirection()), Yaw(p - eye()));
}

bool BotHands::LookAt(Vec3 p, float toleranceDegrees) {
  Vec3 want = p - eye();
  // A point at the eye has no direction to turn to, so it counts as looked at and the axes stay
  // untouched.
  if (want.SqrLength() < 1e-6f) return true;
  Vec3 view = viewDirection();
  float yawError = DeltaAngle(Yaw(view), Yaw(want));
  float pitchError = Pitch(want) - Pitch(view);
  Input& in = engine_.input();
  in.axes().Set(kLookX, Clamp(yawError * kLookGain, -1, 1));
  // The stick's sign is opposite to pitch: a target 10 degrees lower gives -10 / 25 = -0.4.
  in.axes().Set(kLookY, Clamp(-pitchError * kLookGain, -1, 1));
  // Judges the view as it stands now, before the axes just set can turn it.
  float cosine = Dot(view.Normalized(), want.Normalized());
  return cosine >= std::cos(toleranceDegrees * kDeg2Rad);
}

bool BotHands::Shown(Object& element) const {
  if (!element.activeInHierarchy()) return false;
  UiSystem& ui = engine_.ui();
  return IsOrUnder(ui.ElementAt(ui.ScreenRect(element).center()), &element);
}

bool BotHands::Tap(Object& element) {
  // One tap a frame: a second would add another pointer with id 0 before the first is lifted.
  if (lift_ || !Shown(element)) return false;
  TapScreen(engine_.ui().ScreenRect(element).center());
  return true;
}

void BotHands::TapScreen(Vec2 pixels) {
  Pointer p;
  p.id = 0;
  p.position = pixels;
  p.down = p.held = true;
  engine_.input().mutablePointers().push_back(p);
  lift_ = true;
}

void BotHands::Type(std::string_view text) { engine_.input().AddTypedText(text); }

}  // namespace nocta
