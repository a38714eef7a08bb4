#pragma once
// The stage with its phone, headless, and a finger that touches the screen
// through the real pointer routing.
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/enemy/PushesController.h"
#include "tests/flow/ScriptedPlatform.h"
#include "tests/flow/StageFixture.h"

namespace nocta::test {

struct PhoneFixture : StageFixture {
  ScriptedPlatform finger;

  void SetUp() override {
    StageFixture::SetUp();
    engine->SetPlatform(&finger);
  }
  void TearDown() override { engine->SetPlatform(nullptr); }

  PushesController& pc() { return *PushesController::instance(); }
  Object& spawner() { return *pc().spawner; }
  // The banners on screen (a removed one is hidden at once).
  std::vector<Object*> Banners() {
    std::vector<Object*> out;
    for (auto& c : spawner().children())
      if (c->activeSelf()) out.push_back(c.get());
    return out;
  }
  static std::string TextOf(Object& banner) {
    return banner.child(1)->GetComponent<Text>()->text();
  }
  // The one banner's message; empty with none, "several" with more.
  std::string Shown() {
    auto b = Banners();
    return b.empty() ? "" : b.size() > 1 ? "several" : TextOf(*b[0]);
  }
  // The hunter's extra heads on show.
  int Heads() {
    int n = 0;
    if (EnemyMove* hunter = EnemyMove::instance())
      for (auto& h : hunter->head) n += h && h->activeSelf();
    return n;
  }
  // Chimes and clicks on the effects source since the last call.
  struct Sounds {
    int chimes = 0, clicks = 0;
  };
  Sounds TakeSounds() {
    Sounds s;
    for (auto& p : TakePlays("Effects")) {
      if (p.clip == "pushenotifi") ++s.chimes;
      if (p.clip == "drop" && p.pitch == 1.1f) ++s.clicks;
    }
    return s;
  }

  // One frame each; positions in screen pixels.
  void Down(Vec2 at) { finger.Down(at), Frames(1); }
  void Move(Vec2 at) { finger.Move(at), Frames(1); }
  void Up(Vec2 at) { finger.Up(at), Frames(1); }
  static Vec2 Centre(Object& o) {
    Vec3 p = o.transform().position();
    return {p.x, p.y};
  }
};

}  // namespace nocta::test
