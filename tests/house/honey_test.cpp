#include "game/house/Honey.h"
#include "../flow/StageFixture.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/flow/Congrats.h"
#include "game/flow/LoadingScene.h"
#include "game/house/MyDoor.h"
#include "game/player/PlayerManager.h"
#include "game/player/SceneLink.h"

using namespace nocta;

namespace {

struct HoneyTest : test::StageFixture {
  PlayerManager* pm = nullptr;
  bool keepHunter = false;
  void SetUp() override {
    StageFixture::SetUp();
    Frames(70);
    // Nothing chases the player through the hall during the walk.
    if (EnemyMove* hunter = EnemyMove::instance(); hunter && !keepHunter)
      engine->world().Destroy(&hunter->object());
    // The stage stays after the walk reaches the exit zone.
    zone().loadingScene = {};
    pm = PlayerManager::instance();
    TakePlays("Effects");
  }
  Honey& honey() { return *Find("/Honey")->GetComponent<Honey>(); }
  Congrats& zone() { return *Find("/ExitZone")->GetComponent<Congrats>(); }
  // The play screen's companion button.
  void PressHoneyButton() {
    Find("/Player/PlayScreen/Buttons/Honey")->GetComponent<SceneLink>()->Invoke();
  }
  bool PanelOpen() { return honey().honeycanvas->isEnabled(); }
  std::string Line() { return honey().message->text(); }
  Vec3 Body() { return pm->transform().position(); }
  bool Canvas(const char* path) { return Find(path)->GetComponent<nocta::Canvas>()->isEnabled(); }
  // Carrying the front door's key, with the companion (who carries the
  // door's gimmick id) last in focus.
  void TakeKey() {
    pm->SetItemID(Honey::kLockedDoor);
    pm->gimicID = Honey::kLockedDoor;
  }
};

// The panel's line, typed at 0.1 s a character with the click: the crying
// line without the key, the line to go together with it, and only then the
// walk, which switches the controls off.
TEST_F(HoneyTest, PanelLineDependsOnTheKey) {
  struct Case {
    bool key;
    const char* line;
  };
  for (Case c : {Case{false, "震えて泣いている"}, Case{true, "いっしょに行こう"}}) {
    SetUp();
    if (c.key) TakeKey();
    PressHoneyButton();
    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(TakePlays("Effects").size(), 1u);
    Seconds(0.42);
    EXPECT_EQ(Line(), std::string(c.line).substr(0, 4 * 3)) << c.line;  // four of eight typed
    Seconds(0.43);
    EXPECT_EQ(Line(), c.line);
    EXPECT_EQ(honey().walking(), c.key);
    EXPECT_EQ(Canvas("/UI/Controls"), !c.key);
    EXPECT_EQ(Canvas("/UI/Hud"), !c.key);
    PressHoneyButton();
    EXPECT_FALSE(PanelOpen());
  }
}

// The walk places the player in the hall facing the front door, walks up
// to it, uses the key and walks out, ending inside the exit zone with the
// controls still off.
TEST_F(HoneyTest, WalkEndsInsideTheExitZone) {
  TakeKey();
  PressHoneyButton();
  double t0 = Now();
  Seconds(1.97);
  EXPECT_NEAR(Body().z, 5.5, 1e-3);  // still in the start room
  Seconds(t0 + 2.02 - Now());
  EXPECT_NEAR(Body().z, 2, 0.06);  // placed, and the first steps taken
  EXPECT_NEAR(pm->transform().eulerAngles().y, 180, 1e-3);
  Seconds(t0 + 3.9 - Now());
  EXPECT_FALSE(Find("/House/Hall/FrontDoor/Hinge/Leaf")->GetComponent<MyDoor>()->Opened);
  Seconds(t0 + 4.02 - Now());
  EXPECT_NEAR(Body().x, -0.7f, 1e-3);
  EXPECT_NEAR(Body().z, 1, 1e-3);
  EXPECT_NEAR(Angle(pm->camera->transform().localRotation(), Quat()), 0, 1e-2);
  // The key used on the front door: open, and the key gone from the hand.
  EXPECT_TRUE(Find("/House/Hall/FrontDoor/Hinge/Leaf")->GetComponent<MyDoor>()->Opened);
  EXPECT_EQ(pm->itemID, 0);
  Seconds(t0 + 9.02 - Now());
  Vec3 end = Body();
  EXPECT_NEAR(end.x, -0.7f, 1e-3);
  EXPECT_NEAR(end.z, -1, 1e-3);
  // The zone's box: x -1.7 ... 0.3, z -1.5 ... -0.3.
  EXPECT_TRUE(end.x > -1.7f && end.x < 0.3f && end.z > -1.5f && end.z < -0.3f);
  EXPECT_TRUE(zone().trigger);
  EXPECT_FALSE(Canvas("/UI/Controls"));
  EXPECT_FALSE(Canvas("/UI/Hud"));
  EXPECT_FALSE(honey().walking());
}

// Closing the panel while the key is still carried starts no second walk,
// and neither does opening it again once the walk is under way: the one
// walk keeps its timeline (placed at 2 s, at the door at 4 s, out at 9 s).
TEST_F(HoneyTest, ClosingAndReopeningStartNoSecondWalk) {
  TakeKey();
  PressHoneyButton();
  double t0 = Now();
  Seconds(1);
  PressHoneyButton();  // closes
  EXPECT_FALSE(PanelOpen());
  Seconds(t0 + 4.5 - Now());
  PressHoneyButton();  // opens again, at the door
  EXPECT_TRUE(PanelOpen());
  // A second walk would still be on its way out (its last move ends 1 s or
  // 4.5 s later) and pull the player back.
  Seconds(t0 + 9.02 - Now());
  EXPECT_NEAR(Body().z, -1, 1e-3);
  EXPECT_FALSE(honey().walking());
}

// The whole way out: the walk reaches the exit zone and the ending
// replaces the stage.
TEST_F(HoneyTest, WalkOutLeadsToTheEnding) {
  zone().loadingScene = Find("/Loader")->GetComponent<LoadingScene>();
  TakeKey();
  PressHoneyButton();
  double t0 = Now();
  while (engine->scenes().activeSceneName() == "Stage1" && Now() - t0 < 15) Frames(1);
  EXPECT_EQ(engine->scenes().activeSceneName(), "Ending");
  EXPECT_GT(Now() - t0, 6);  // on the last leg, through the open door
}

// A capture during the walk ends it: the player stays where the hunter
// caught them instead of walking on into the exit zone, the life is
// counted, and the resume puts them back at the start, facing the way a
// run starts, with the controls on; the walk can be taken again.
struct HoneyCaught : HoneyTest {
  void SetUp() override {
    keepHunter = true;
    HoneyTest::SetUp();
    zone().loadingScene = Find("/Loader")->GetComponent<LoadingScene>();
  }
  EnemyMove& hunter() { return *EnemyMove::instance(); }
};

TEST_F(HoneyCaught, ACaptureEndsTheWalkWhereItCaughtThePlayer) {
  struct Case {
    double at;      // seconds into the walk
    bool doorOpen;  // the key already used on the front door
  };
  for (Case c : {Case{2.5, false}, Case{7, true}}) {
    SCOPED_TRACE(c.at);
    SetUp();
    const Vec3 start = pm->startPos;
    const Vec3 startLook = pm->camera->transform().forward();
    TakeKey();
    PressHoneyButton();
    const double t0 = Now();
    Seconds(t0 + c.at - Now());
    ASSERT_TRUE(honey().walking());
    // The hunter comes up behind the player in the hall.
    Transform& h = hunter().transform();
    h.SetPosition(Body() + Vec3{0, -1, 1.5f});
    hunter().agent->ResetPath();
    hunter().SetState("chase", &pm->object());
    Frames(1);
    ASSERT_TRUE(gm().fin);
    const Vec3 caught = Body();
    Seconds(0.4);
    // The view swings round to the hunter behind, not held by the walk.
    EXPECT_GT(pm->camera->transform().forward().z, 0.9f);
    Seconds(t0 + 14 - Now());  // well past the walk's end
    ASSERT_EQ(engine->scenes().activeSceneName(), "Stage1") << "caught, yet escaped";
    // Only the physics may still settle the body against the door frame;
    // the walk would have carried it on two metres into the exit zone.
    EXPECT_LT(Distance(Body(), caught), 0.2f);
    EXPECT_FALSE(honey().walking());
    EXPECT_FALSE(zone().trigger);
    EXPECT_FALSE(SaveManager::CREAR_FLAG);
    EXPECT_EQ(gm().lifecount, 2);
    ASSERT_TRUE(PanelShown(1));
    EXPECT_FALSE(PanelOpen()) << "the companion's panel would cover the resume button";
    EXPECT_EQ(Find("/House/Hall/FrontDoor/Hinge/Leaf")->GetComponent<MyDoor>()->Opened, c.doorOpen);
    EXPECT_EQ(pm->itemID, c.doorOpen ? 0 : Honey::kLockedDoor);

    Find("/UI/GameOver/Panels/Resume/Continue")->GetComponent<Button>()->onClick[0].Invoke();
    Frames(2);
    EXPECT_FALSE(gm().fin);
    EXPECT_NEAR(Distance(Body(), start), 0, 1e-3);
    EXPECT_NEAR(Distance(pm->camera->transform().forward(), startLook), 0, 1e-3);
    EXPECT_TRUE(Canvas("/UI/Controls"));
    EXPECT_TRUE(Canvas("/UI/Hud"));
    if (!c.doorOpen) {
      PressHoneyButton();  // still carrying the key: the walk starts again
      EXPECT_TRUE(honey().walking());
    }
  }
}

}  // namespace
