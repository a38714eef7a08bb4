#include "app/autoplay/Autoplay.h"

#include <cstdio>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "game/flow/GameMaster.h"
#include "game/flow/SaveManager.h"
#include "game/player/ItemID.h"
#include "game/player/PlayerItems.h"

namespace nocta {

namespace {
constexpr const char* kTake = "/Player/PlayScreen/Buttons/Take";
constexpr const char* kDrop = "/Player/PlayScreen/Buttons/Drop";
constexpr const char* kUse = "/Player/PlayScreen/Buttons/Use";
constexpr const char* kShelf = "/House/Study/CollectionShelf";
// A goal that takes longer than this is left for another (it may lie where
// the bot cannot see or reach it).
constexpr float kGiveUpAfter = 60;

// The rooms closed by the two obstacles, and the obstacles.
struct Closed {
  const char* obstacle;
  Vec3 min, max;
};
constexpr Closed kClosedRooms[] = {
    {"/House/Kitchen/Planks", {9, -1, 18}, {12, 3, 24}},  // the store room
    {"/House/Landing/Grille", {6, 3, 2}, {12, 7, 9}},     // the back room
};
constexpr float kLookTolerance = 1.5f;  // degrees: the focus ray is thin

float Flat(Vec3 a, Vec3 b) {
  float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

// Where a thing is as the eye sees it: the middle of its collider.
Vec3 Aim(Object& o) {
  if (auto* c = o.GetComponent<Collider>()) return o.transform().TransformPoint(c->center);
  return o.transform().position();
}
}  // namespace

Autoplay::Autoplay(Engine& engine, uint64_t seed)
    : engine_(engine), hands_(engine), route_(engine, hands_), rng_(static_cast<uint32_t>(seed)) {}

int Autoplay::continues() const { return SaveManager::CONTINUE_COUNT; }

std::string Autoplay::ResultLine(uint64_t seed) const {
  char line[160];
  std::snprintf(line, sizeof line, "autoplay seed %llu result %s continues %d play_seconds %.1f",
                static_cast<unsigned long long>(seed), escaped_ ? "escaped" : "failed", continues(),
                playSeconds_);
  return line;
}

void Autoplay::Frame(float dt) {
  hands_.BeginFrame();
  if (finished_) return;
  playSeconds_ += dt;
  if (wait_ > 0) {
    wait_ -= dt;
    hands_.Stop();
    return;
  }
  const std::string& scene = engine_.scenes().activeSceneName();
  std::string before = doing_;
  if (scene == "Stage1") PlayStage(dt);
  bool tick = std::fmod(playSeconds_, 5.0) < dt;
  if ((doing_ != before || tick) && Log::enabled()) {
    Vec3 f = hands_.feet();
    char where[96];
    std::snprintf(where, sizeof where, " at %.1f s, feet (%.2f, %.2f, %.2f)", playSeconds_, f.x,
                  f.y, f.z);
    Log::Info("autoplay: " + doing_ + where);
  }
}

bool Autoplay::TapFirstButtonUnder(const char* path) {
  Object* root = engine_.world().Find(path);
  if (!root || !root->activeInHierarchy()) return false;
  std::vector<Button*> buttons;
  root->GetComponentsInChildren(buttons, false);
  for (Button* b : buttons)
    if (hands_.Tap(b->object())) return true;
  return false;
}

bool Autoplay::HandleCapture() {
  GameMaster* gm = GameMaster::instance();
  if (!gm || !gm->fin) return false;
  doing_ = "captured";
  hands_.Stop();
  route_.Reset();
  if (TapFirstButtonUnder("/UI/GameOver/Panels/Resume")) wait_ = 0.5f;
  return true;
}

Object* Autoplay::Carried() const {
  auto* items = engine_.world().FindComponent<PlayerItems>();
  Collider* c = items ? items->carried() : nullptr;
  return c ? &c->object() : nullptr;
}

bool Autoplay::Reachable(Vec3 p) const {
  for (const Closed& c : kClosedRooms) {
    bool inside = p.x > c.min.x && p.x < c.max.x && p.y > c.min.y && p.y < c.max.y &&
                  p.z > c.min.z && p.z < c.max.z;
    Object* o = engine_.world().Find(c.obstacle);
    if (inside && o && o->activeInHierarchy()) return false;
  }
  return true;
}

Object* Autoplay::NearestDiary() const {
  Object* best = nullptr;
  float bestDistance = 1e9f;
  Vec3 feet = hands_.feet();
  engine_.world().ForEachObject([&](Object& o) {
    auto* id = o.GetComponent<ItemID>();
    if (!id || !id->collect || !o.activeInHierarchy() || o.tag() != "Item") return;
    if (!Reachable(o.transform().position())) return;
    for (auto& h : givenUp_)
      if (h.get() == &o) return;
    float d = Distance(o.transform().position(), feet);
    if (d < bestDistance) {
      bestDistance = d;
      best = &o;
    }
  });
  return best;
}

bool Autoplay::UseThing(Object& thing, const char* buttonPath, float dt, float reach) {
  Vec3 at = Aim(thing);
  Vec3 feet = hands_.feet();
  if (Flat(feet, at) > reach || std::fabs(at.y - feet.y) > 2.5f) {
    route_.WalkTo(at, reach, dt);
    return false;
  }
  hands_.Stop();
  bool looking = hands_.LookAt(at, kLookTolerance);
  Object* button = engine_.world().Find(buttonPath);
  return looking && button && hands_.Tap(*button);
}

bool Autoplay::ReadIntro() {
  Object* intro = engine_.world().Find("/Intro");
  if (!intro || !intro->activeInHierarchy()) return false;
  doing_ = "reading the invitation";
  hands_.Stop();
  // One tap a bubble, at a reader's pace; the confirmation has its button.
  if (TapFirstButtonUnder("/Intro/YesPanel")) {
    wait_ = 0.3f;
  } else if (Object* window = engine_.world().Find("/Intro/Window");
             window && hands_.Tap(*window)) {
    wait_ = 0.3f;
  }
  return true;
}

void Autoplay::PlayStage(float dt) {
  if (HandleCapture() || ReadIntro()) return;
  Object* carried = Carried();
  if (!carried) {
    Object* diary = target_.get();
    if (diary && (onTarget_ += dt) > kGiveUpAfter) {
      givenUp_.push_back(target_);
      diary = nullptr;
    }
    if (!diary || !diary->activeInHierarchy()) {
      target_ = diary = NearestDiary();
      onTarget_ = 0;
    }
    if (!diary) {
      doing_ = "nothing left to find";
      hands_.Stop();
      return;
    }
    doing_ = "taking " + diary->name();
    if (UseThing(*diary, kTake, dt)) wait_ = 0.4f;
    return;
  }
  auto* id = carried->GetComponent<ItemID>();
  if (id && id->collect) {
    // A diary goes onto the collection shelf: thrown at it from close by.
    Object* shelf = engine_.world().Find(kShelf);
    if (!shelf) return;
    doing_ = "bringing " + carried->name() + " to the shelf";
    if (UseThing(*shelf, kDrop, dt, 1.3f)) wait_ = 1.0f;
    return;
  }
  doing_ = "carrying " + carried->name();
  hands_.Stop();
  (void)kUse;
}

}  // namespace nocta
