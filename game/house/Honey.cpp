#include "game/house/Honey.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/flow/GameMaster.h"
#include "game/flow/SoundMaster.h"
#include "game/player/PlayerManager.h"

namespace nocta {

void Honey::Describe(TypeBuilder<Honey>& t) {
  t.field("honeycanvas", &Honey::honeycanvas)
      .field("message", &Honey::message)
      .field("maincanvas", &Honey::maincanvas)
      .field("mobileScanvas", &Honey::mobileScanvas)
      .field("Dpos", &Honey::Dpos)
      .op("DispHoneyCanvas", &Honey::DispHoneyCanvas)
      .op("HoneyMessage", &Honey::HoneyMessage)
      .op("MojiClear", &Honey::MojiClear)
      .op("OnScreenTap", &Honey::OnScreenTap)
      .op("ShowEnd3", &Honey::ShowEnd3);
}

namespace {
size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}
}  // namespace

void Honey::DispHoneyCanvas() {
  MojiClear();
  const bool opening = honeycanvas && !honeycanvas->isEnabled();
  PlayerManager* player = PlayerManager::instance();
  if (player && player->itemID == kLockedDoor) {
    HoneyMessage(1);
    // Only the opening starts the walk: started again by the closing, a
    // second walk would run beside the first and its use action, finding
    // no key, would misfire.
    if (opening && !walking_) StartRoutine(ShowEnd3());
  } else {
    HoneyMessage(0);
  }
  if (honeycanvas) honeycanvas->SetEnabled(!honeycanvas->isEnabled());
  SoundMaster::Click();
}

void Honey::HoneyMessage(int i) {
  if (!message || i < 0 || i >= static_cast<int>(coment.size())) return;
  const std::string& line = coment[i];
  service<Tweens>().TypeText(*message, line, kTypeSpeed * static_cast<float>(CodePoints(line)));
}

void Honey::MojiClear() {
  OnScreenTap();
  if (message) message->SetText("");
}

void Honey::OnScreenTap() { service<Tweens>().CompleteAll(); }

namespace {
bool Caught() {
  GameMaster* gm = GameMaster::instance();
  return gm && gm->fin;
}

// Waits as Seconds(s) does, or ends in the frame a capture begins, before
// the tween step could carry the caught player on.
auto WalkWait(const Time& clock, double s) {
  const double end = clock.time + s;
  return Until([&clock, end] { return clock.time + 1e-9 >= end || Caught(); });
}
}  // namespace

Routine Honey::ShowEnd3() {
  struct Over {
    Handle<Honey> self;
    ~Over() {
      if (self) self->walking_ = false;
    }
  } over{Handle<Honey>(this)};
  walking_ = true;
  if (maincanvas) maincanvas->SetEnabled(false);
  if (mobileScanvas) mobileScanvas->SetEnabled(false);
  // The walk's own moves, stopped where they are by a capture: the player
  // stays where the hunter caught them, and the resume puts them back.
  const Time& clock = service<Time>();
  Handle<Tween> turn, step;
  auto cut = [&] {
    for (Handle<Tween>* t : {&turn, &step})
      if (Tween* live = t->get()) live->Stop();
    // Its full-screen tap area would lie over the game-over screen's buttons.
    if (honeycanvas) honeycanvas->SetEnabled(false);
  };
  co_await WalkWait(clock, 2);
  if (Caught()) co_return cut();

  PlayerManager* player = PlayerManager::instance();
  if (!player) co_return;
  Transform& body = player->transform();
  Tweens& tw = service<Tweens>();
  body.SetPosition({-0.7f, 1, 2});
  body.SetRotation(Quat::Euler({0, 180, 0}));
  if (player->camera) turn = &tw.LocalRotate(player->camera->transform(), {0, 0, 0}, 1);
  step = &tw.LocalMove(body, {-0.7f, 1, 1}, 2);
  co_await WalkWait(clock, 2);
  if (Caught()) co_return cut();

  if (!(player = PlayerManager::instance())) co_return;
  player->UseItem();
  co_await WalkWait(clock, 2);
  if (Caught()) co_return cut();

  if (!(player = PlayerManager::instance())) co_return;
  step = &tw.LocalMove(player->transform(), {-0.7f, 1, -1}, 3).SetEase(Ease::InQuad);
  // Watched to its end: a capture on the last leg, short of the exit zone,
  // ends it too.
  co_await WalkWait(clock, 3);
  if (Caught()) cut();
}

}  // namespace nocta
