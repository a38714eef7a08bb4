#pragma once
// The player's template in a bare room (a floor, the sound master and a
// game master), stepped one physics step per frame. Targets for the focus
// ray are built in code where each test needs them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/flow/GameMaster.h"
#include "game/player/ItemID.h"
#include "game/player/PlayerItems.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerSearch.h"

namespace nocta::test {

struct PlayerFixture : ::testing::Test {
  std::unique_ptr<Engine> engine;
  Object* player = nullptr;
  PlayerManager* pm = nullptr;

  // The eye stands at (0, 1.65, 0), looking along +z.
  static constexpr Vec3 kStart{0, 1, 0};

  void SetUp() override { Start(); }

  void Start(uint64_t seed = 7) {
    engine.reset();
    EngineOptions o;
    o.assetsDir = std::string(NOCTA_TEST_DATA) + "/player";
    o.seed = seed;
    o.seeded = true;
    engine = std::make_unique<Engine>(o);
    RegisterGameTypes();
    engine->scenes().LoadNow("PlayerRoom");
    player = engine->content().Spawn(engine->content().GetPrefab("Player"), nullptr);
    player->transform().SetPosition(kStart);
    pm = player->GetComponent<PlayerManager>();
  }

  // One physics step per frame.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(Time::kFixedStep);
  }
  void Seconds(double s) {
    double until = engine->time().time + s - 1e-6;
    while (engine->time().time < until) engine->Frame(Time::kFixedStep);
  }
  void Axis(const char* name, float v) { engine->input().axes().Set(name, v); }
  // Sets an axis and runs the frame whose update reads it: the physics
  // steps from the next frame on use it (the step of this frame, which
  // runs before the update, still has the old value).
  void Hold(const char* name, float v) {
    Axis(name, v);
    Steps(1);
  }
  // Up in the air without gravity, the walk is the only motion, so speeds
  // read exactly. Call before the first frame (the start point is taken
  // then).
  void Float() {
    player->GetComponent<RigidBody>()->useGravity = false;
    player->transform().SetPosition({0, 5, 0});
  }

  PlayerItems& items() { return *player->GetComponent<PlayerItems>(); }
  Camera& camera() { return *pm->camera; }
  bool Slot(int i) { return pm->btnG[i]->activeSelf(); }
  GameMaster& gm() { return *GameMaster::instance(); }
  std::string Carried() { return pm->hNameTxt->text(); }
  std::string FocusName() { return pm->fNameTxt->text(); }
  bool FocusNameShown() { return pm->fNameTxt->isEnabled(); }

  // A static box with its near face `distance` ahead of the eye.
  Object* Target(const std::string& name, float distance, const std::string& tag = "Untagged",
                 int layer = 5, Vec3 size = {0.4f, 0.4f, 0.4f}) {
    Object* o = engine->world().CreateObject(name);
    o->SetTag(tag);
    o->SetLayer(layer);
    o->transform().SetPosition({0, 1.65f, distance + size.z / 2});
    o->AddComponent<BoxCollider>().size = size;
    return o;
  }
  // A box that can be taken: a kinematic body, tag "Item" and its id.
  Object* Item(const std::string& name, float distance, int id, const std::string& itemName) {
    Object* o = Target(name, distance, "Item", 5, {0.2f, 0.2f, 0.2f});
    auto& rb = o->AddComponent<RigidBody>();
    rb.isKinematic = true;
    auto& i = o->AddComponent<ItemID>();
    i.itemID = id;
    i.itemName = itemName;
    return o;
  }
  Object* Thing(const std::string& name, float distance, const std::string& tag, int id,
                const std::string& itemName, int layer = 5) {
    Object* o = Target(name, distance, tag, layer);
    auto& i = o->AddComponent<ItemID>();
    i.itemID = id;
    i.itemName = itemName;
    return o;
  }

  // Playbacks since the last call, as "clip@pitch".
  std::vector<Playback> Played() { return engine->audio().TakePlaybacks(); }
  static int Count(const std::vector<Playback>& p, const std::string& clip, float pitch = -1) {
    int n = 0;
    for (auto& x : p)
      if (x.clip == clip && (pitch < 0 || std::abs(x.pitch - pitch) < 1e-4f)) ++n;
    return n;
  }
  // The sound master's click and drop share a clip; their pitches tell them apart.
  static int Clicks(const std::vector<Playback>& p) { return Count(p, "drop", 1.1f); }
  static int Drops(const std::vector<Playback>& p) { return Count(p, "drop", 0.5f); }
};

}  // namespace nocta::test
