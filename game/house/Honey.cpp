#include "game/house/Honey.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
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
  co_await Seconds(2);

  PlayerManager* player = PlayerManager::instance();
  if (!player) co_return;
  Transform& body = player->transform();
  Tweens& tw = service<Tweens>();
  body.SetPosition({-0.7f, 1, 2});
  body.SetRotation(Quat::Euler({0, 180, 0}));
  if (player->camera) tw.LocalRotate(player->camera->transform(), {0, 0, 0}, 1);
  tw.LocalMove(body, {-0.7f, 1, 1}, 2);
  co_await Seconds(2);

  if (!(player = PlayerManager::instance())) co_return;
  player->UseItem();
  co_await Seconds(2);

  if (!(player = PlayerManager::instance())) co_return;
  tw.LocalMove(player->transform(), {-0.7f, 1, -1}, 3).SetEase(Ease::InQuad);
}

}  // namespace nocta
