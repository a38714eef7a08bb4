// The bot's walk over the house through the player's controls, in the two
// places where it used to stand for good: behind a door leaf that stood
// open across its way, and short of a goal that the walkable area barely
// reaches (the collection shelf's middle, beyond its front).
#include <gtest/gtest.h>

#include <functional>

#include "app/autoplay/BotHands.h"
#include "app/autoplay/BotRoute.h"
#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/GameTypes.h"
#include "game/flow/GameMaster.h"
#include "game/house/MyDoor.h"

using namespace nocta;

namespace {
// The hands act in the frame's input step, as the runner puts them.
struct StepPlatform : Platform {
  std::function<void()> step;
  void PollInput(Input&) override { step(); }
  void Render() override {}
};

struct BotRouteTest : ::testing::Test {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<BotHands> hands;
  std::unique_ptr<BotRoute> route;
  StepPlatform platform;

  void SetUp() override {
    EngineOptions o;
    o.seed = 1;
    o.seeded = true;
    engine = std::make_unique<Engine>(o);
    RegisterGameTypes();
    engine->scenes().LoadNow("Stage1");
    GameMaster::instance()->Enemys.clear();  // no hunter: the walk alone
    engine->world().Find("/Intro")->SetActive(false);
    hands = std::make_unique<BotHands>(*engine);
    route = std::make_unique<BotRoute>(*engine, *hands);
    Frames(2);
  }
  void TearDown() override { engine->SetPlatform(nullptr); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(1.0f / 60);
  }
  void PlayerAt(Vec3 feet) {
    engine->world().Find("/Player")->transform().SetPosition(feet + Vec3{0, 1, 0});
    Frames(2);
  }
  // Walks to `goal` for at most `seconds`; whether it got within `within`.
  bool Walk(Vec3 goal, float within, double seconds) {
    bool there = false;
    platform.step = [&] {
      hands->BeginFrame();
      there = route->WalkTo(goal, within, 1.0f / 60);
    };
    engine->SetPlatform(&platform);
    for (int f = 0; f < seconds * 60 && !there; ++f) Frames(1);
    engine->SetPlatform(nullptr);
    return there;
  }
};
}  // namespace

// The dining room's door opens into the room; standing between its open
// leaf and the wall, the way out to the gallery leads round the leaf's end.
TEST_F(BotRouteTest, WalksRoundAnOpenLeafInItsWay) {
  Object* leaf = engine->world().Find("/House/Dining/Door/Hinge/Leaf");
  ASSERT_NE(leaf, nullptr);
  leaf->GetComponent<MyDoor>()->DoorOpCl();
  Frames(150);  // swung wide
  PlayerAt({4.6f, 0, 14.05f});
  EXPECT_TRUE(Walk({2, 0, 13}, 0.3f, 30))
      << "stuck at " << hands->feet().x << " " << hands->feet().z;
}

// From the study's west side to the collection shelf: the walk ends within
// reach of the shelf's middle, as the bot's drop needs.
TEST_F(BotRouteTest, EndsWithinReachOfAGoalBeyondTheWalkableArea) {
  Object* shelf = engine->world().Find("/House/Study/CollectionShelf");
  ASSERT_NE(shelf, nullptr);
  Vec3 middle = shelf->transform().TransformPoint(shelf->GetComponent<Collider>()->center);
  PlayerAt({-10.9f, 3.5f, 15.3f});
  EXPECT_TRUE(Walk(middle, 0.8f, 30)) << "stopped at " << hands->feet().x << " " << hands->feet().z;
}
