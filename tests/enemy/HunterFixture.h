#pragma once
// The stage headless, with the hunter and the player taken out to the
// front yard (open ground, away from the house's walls and gates) wherever
// a test needs room of its own.
#include <string>
#include <vector>

#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/enemy/EnemyMove.h"
#include "game/enemy/PushesController.h"
#include "game/player/PlayerManager.h"
#include "tests/flow/StageFixture.h"

namespace nocta::test {

struct HunterFixture : StageFixture {
  // Open ground in the yard; the hunter looks along +x from here.
  static constexpr Vec3 kYard{-8, 0, -5};

  void SetUp() override {
    StageFixture::SetUp();
    Frames(2);  // the game master spawns the hunter; it starts waiting
    ASSERT_NE(EnemyMove::instance(), nullptr);
  }
  EnemyMove& hunter() { return *EnemyMove::instance(); }
  PlayerManager& pm() { return *PlayerManager::instance(); }
  Object& player() { return pm().object(); }
  PushesController& phone() { return *PushesController::instance(); }
  NavAgent& agent() { return *hunter().agent; }

  // Puts the hunter at `at` looking along +x, standing (no destination).
  void HunterAt(Vec3 at, float yaw = 90) {
    Transform& t = hunter().transform();
    t.SetPosition(at);
    t.SetEulerAngles({0, yaw, 0});
    agent().ResetPath();
  }
  // The player's body with its feet at `feet` (the body's centre is 1 up).
  void PlayerAt(Vec3 feet) { player().transform().SetPosition(feet + Vec3{0, 1, 0}); }
  // A static box on a layer, centred at `at`.
  Object* Box(const std::string& layer, Vec3 at, Vec3 size, bool trigger = false) {
    Object* o = engine->world().CreateObject("Box_" + layer);
    o->SetLayer(Content::LayerNumber(layer));
    o->transform().SetPosition(at);
    auto& b = o->AddComponent<BoxCollider>();
    b.size = size;
    b.isTrigger = trigger;
    return o;
  }
  Object* Marker(Vec3 at) {
    Object* o = engine->world().CreateObject("Marker");
    o->transform().SetPosition(at);
    return o;
  }
  // Triggers set on the hunter's animator since `from` entries of its history.
  std::vector<std::string> TriggersSince(size_t from) {
    return hunter().animator->triggersSince(from);
  }
  size_t TriggerCount() { return hunter().animator->triggerCount(); }
  float Fov() { return pm().camera->fieldOfView; }
};

}  // namespace nocta::test
