#include "game/enemy/PushesController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/enemy/EnemyMove.h"
#include "game/flow/SoundMaster.h"

namespace nocta {

void PushesController::Describe(TypeBuilder<PushesController>& t) {
  t.field("pushesprefabs", &PushesController::pushesprefabs)
      .field("spawner", &PushesController::spawner)
      .field("pushtext", &PushesController::pushtext)
      .field("angryCount", &PushesController::angryCount)
      .op("PushMasage", &PushesController::PushMasage)
      .op("ChaseMasage", &PushesController::ChaseMasage)
      .op("GobackMasage", &PushesController::GobackMasage)
      .op("ResetATrigger", &PushesController::ResetATrigger)
      .op("GogaiMassage", &PushesController::GogaiMassage)
      .op("GameoveMassage", &PushesController::GameoveMassage)
      .op("BunnyMasage", &PushesController::BunnyMasage)
      .op("DestroyPush", &PushesController::DestroyPush)
      .op("SpawnPushes", &PushesController::SpawnPushes);
}

namespace {

const std::string& AnyOf(const std::vector<std::string>& texts) {
  return texts[static_cast<size_t>(Random::Range(0, static_cast<int>(texts.size())))];
}

// The hunter's extra heads: 0..2 show one to three, 3 hides them.
void HeadSet(int heads) {
  if (EnemyMove* hunter = EnemyMove::instance()) hunter->HeadSet(heads);
}

}  // namespace

void PushesController::PushMasage() {
  if (angryCount <= 2) {
    puMasage0 = puMasage1;
  } else if (angryCount <= 5) {
    puMasage0 = puMasage2;
    HeadSet(0);
  } else if (angryCount <= 8) {
    puMasage0 = puMasage3;
    HeadSet(1);
  } else {
    puMasage0 = puMasage4;
    HeadSet(2);
  }
  pushtext = AnyOf(puMasage0);
  SpawnPushes(0);
  if (angryCount < kTopCount) ++angryCount;
}

void PushesController::ChaseMasage() {
  pushtext = AnyOf(chaseMasage);
  SpawnPushes(0);
  angryCount = kTopCount;
}

void PushesController::GobackMasage() {
  pushtext = AnyOf(gobackMasage);
  SpawnPushes(0);
  ResetATrigger();
}

void PushesController::ResetATrigger() {
  angryCount = 0;
  HeadSet(3);
}

void PushesController::GogaiMassage(int i) {
  if (i < 0 || i >= static_cast<int>(gogai.size())) {
    Log::Error("GogaiMassage: no news item " + std::to_string(i));
    return;
  }
  pushtext = gogai[static_cast<size_t>(i)];
  SpawnPushes(1);
}

void PushesController::GameoveMassage() {
  pushtext = AnyOf(gameOverMasage);
  SpawnPushes(0);
}

Routine PushesController::BunnyMasage() {
  Handle<PushesController> self(this);
  // Kept here: another notice within the second changes `pushtext`, and the
  // buzzer banner would repeat that one instead of its own.
  const std::string text = AnyOf(bunnyMasage);
  pushtext = text;
  co_await Seconds(1);
  if (!self) co_return;
  pushtext = text;
  SpawnPushes(0);
}

void PushesController::DestroyPush() {
  if (!spawner) return;
  // The first banner still on screen: a removed one is hidden at once and
  // gone at the end of the frame, so two notices in one frame leave one.
  for (const auto& child : spawner->children())
    if (child->activeSelf()) {
      child->SetActive(false);
      object().world().Destroy(child.get());
      return;
    }
}

Object* PushesController::Frame() const {
  Object* at = spawner.get();
  while (at && at->parent() != &object()) at = at->parent();
  return at;
}

void PushesController::Update() {
  Object* frame = Frame();
  if (!frame) return;
  // A dismissed banner is hidden at once and destroyed at the end of the
  // frame: only a shown one keeps the phone up.
  bool banner = false;
  for (const auto& child : spawner->children()) banner = banner || child->activeSelf();
  if (frame->activeSelf() != banner) frame->SetActive(banner);
}

void PushesController::SpawnPushes(int i) {
  size_t which = i == 1 ? 1 : 0;
  if (which >= pushesprefabs.size() || !pushesprefabs[which] || !spawner) {
    Log::Error("SpawnPushes: no banner template " + std::to_string(which) + " or no spawner");
    return;
  }
  DestroyPush();
  // Up before the banner arrives, so it slides in on a phone on screen.
  if (Object* frame = Frame()) frame->SetActive(true);
  Object* banner = service<Content>().Spawn(*pushesprefabs[which].prefab, spawner.get());
  if (Object* holder = banner->child(1))
    if (auto* label = holder->GetComponent<Text>()) label->SetText(pushtext);
  if (auto* s = SoundMaster::instance()) s->SE_Pushes();
}

}  // namespace nocta
