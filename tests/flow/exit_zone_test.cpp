#include "StageFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/flow/Congrats.h"
#include "game/flow/LoadingScene.h"

using namespace nocta;
using test::StageFixture;

namespace {

struct ExitZoneTest : StageFixture {
  void SetUp() override {
    StageFixture::SetUp();
    Frames(70);
    TakePlays("Effects");
  }
  Congrats& zone() { return *Find("/ExitZone")->GetComponent<Congrats>(); }
  LoadingScene& loader() { return *Find("/Loader")->GetComponent<LoadingScene>(); }
  // Just outside the front door, in the middle of the zone.
  static constexpr Vec3 kOutside{-0.7f, 1, -0.9f};
};

// The player stepping out asks for the ending once, however long they stay
// in the zone, and the ending replaces the stage.
TEST_F(ExitZoneTest, PlayerWalkingOutLoadsTheEndingOnce) {
  ASSERT_EQ(zone().loadingScene.get(), &loader());
  EXPECT_FALSE(zone().trigger);
  Find("/Player")->transform().SetPosition(kOutside);
  Frames(2);
  EXPECT_TRUE(zone().trigger);
  ASSERT_TRUE(loader().async);
  EXPECT_EQ(loader().async->sceneName(), "Ending");
  // The player stays in the zone until the ending replaces the stage.
  Handle<Congrats> stageZone(&zone());
  for (int i = 0; i < 300 && engine->scenes().activeSceneName() != "Ending"; ++i) Frames(1);
  EXPECT_FALSE(stageZone);
  EXPECT_EQ(TakePlays("Effects").size(), 1u);  // the loader's one click
  EXPECT_EQ(engine->scenes().activeSceneName(), "Ending");
}

// Anything else in the zone (a dropped item, the hunter) leaves the run be.
TEST_F(ExitZoneTest, OtherBodiesDoNothing) {
  for (const char* tag : {"Item", "Enemy", ""}) {
    Object* thing = engine->world().CreateObject(std::string("Thing") + tag);
    thing->SetTag(tag);
    thing->AddComponent<RigidBody>().useGravity = false;
    thing->AddComponent<BoxCollider>();
    thing->transform().SetPosition(kOutside);
    Frames(5);
    EXPECT_FALSE(zone().trigger) << tag;
    EXPECT_FALSE(loader().async) << tag;
    engine->world().Destroy(thing);
  }
}

}  // namespace
