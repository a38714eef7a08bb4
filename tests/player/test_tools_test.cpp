// The developers' test scene: the test walker on its navigation agent, the
// tap-to-focus ray and the keyboard animation test.
#include <set>

#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/enemy/Test_EnemyController.h"
#include "game/player/PlayerItems.h"
#include "game/player/PlayerManager.h"
#include "game/player/TestRay.h"
#include "tests/flow/ScriptedPlatform.h"
#include "tests/flow/StageFixture.h"

namespace nocta::test {
namespace {

struct ToolsTest : StageFixture {
  ScriptedPlatform input;

  void SetUp() override { Load(1); }
  void TearDown() override { engine->SetPlatform(nullptr); }
  void Load(uint64_t seed) {
    if (engine) engine->SetPlatform(nullptr);
    Start(seed, "EnemyTest");
    engine->SetPlatform(&input);
  }

  Test_EnemyController& walker() { return *Find("/Walker")->GetComponent<Test_EnemyController>(); }
  Object& goal() { return *walker().target[static_cast<size_t>(walker().dst)]; }
  int Idles(Animator& a) {
    int n = 0;
    for (auto& t : a.triggerHistory()) n += t == "isIdle";
    return n;
  }
  float ToGoal() {
    return Distance(walker().transform().position(), goal().transform().position());
  }

  TestRay& ray() { return *Find("/TapRay")->GetComponent<TestRay>(); }
  PlayerManager& pm() { return *Find("/Player")->GetComponent<PlayerManager>(); }
  // Where a point of the world is drawn on the screen.
  Vec2 OnScreen(Vec3 world) {
    Vec2 screen = engine->ui().screenSize();
    Vec3 v = pm().camera->WorldToViewportPoint(world, screen.x / screen.y);
    return {v.x * screen.x, v.y * screen.y};
  }
  // A finger goes down at `at` (and up a frame later); true when the ray
  // was cast in the frame it went down.
  bool Tap(Vec2 at) {
    int before = ray().step;
    input.Down(at);
    Frames(1);
    bool cast = before == 1 && ray().step == 0;
    input.Up(at);
    Frames(1);
    return cast;
  }
  // Taps until a tap lands in a frame with a ray step.
  void TapWithRay(Vec2 at) {
    for (int i = 0; i < 6; ++i)
      if (Tap(at)) return;
    ADD_FAILURE() << "no tap met a ray step";
  }
  bool Shown(int slot) { return pm().btnG[static_cast<size_t>(slot)]->activeSelf(); }
};

// The walker picks any of its goals, walks there and turns idle within
// 1.0; after that a goal that moves is not followed, but coming within 1.0
// of it again sets the idle trigger again, in every frame.
TEST_F(ToolsTest, WalkerWalksToARandomGoalAndIdles) {
  std::set<int> picked;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    Load(seed);
    Frames(1);
    picked.insert(walker().dst);
  }
  EXPECT_EQ(picked, (std::set<int>{0, 1, 2}));

  Animator& animator = *Find("/Walker")->GetComponent<Animator>();
  ASSERT_GT(ToGoal(), 2);
  while (!walker().arrived && Now() < 20) Frames(1);
  ASSERT_TRUE(walker().arrived);
  EXPECT_LT(ToGoal(), 1.0f);
  EXPECT_GT(ToGoal(), 0.95f) << "arrives as it first comes within 1.0";
  EXPECT_EQ(Idles(animator), 1);
  Frames(60);
  EXPECT_EQ(Idles(animator), 61);

  Vec3 at = walker().transform().position();
  goal().transform().SetPosition(at + Vec3{-3, 0, 0});
  Frames(60);
  EXPECT_LT(Distance(walker().transform().position(), at), 0.01f) << "not followed";
  EXPECT_EQ(Idles(animator), 61);
  goal().transform().SetPosition(at + Vec3{0, 0, 0.5f});
  Frames(3);
  EXPECT_EQ(Idles(animator), 64);
}

TEST_F(ToolsTest, ExactlyOneFromTheGoalIsNotThere) {
  Find("/Walker")->GetComponent<NavAgent>()->SetEnabled(false);  // it stands; the goal comes
  Frames(1);
  Vec3 at = walker().transform().position();
  goal().transform().SetPosition(at + Vec3{1.0f, 0, 0});
  Frames(5);
  EXPECT_FALSE(walker().arrived);
  goal().transform().SetPosition(at + Vec3{0.99f, 0, 0});
  Frames(1);
  EXPECT_TRUE(walker().arrived);
  EXPECT_EQ(Find("/Walker")->GetComponent<Animator>()->triggerHistory().back(), "isIdle");
}

// A tap on an item within 2 units focuses it and shows its buttons; a tap
// on the play screen's buttons leaves the focus; a tap on a surface that
// ends the focus drops it; a tap in a frame without a ray step does nothing.
// The cup stands on the right of the view, under the look area: a tap
// there is a tap on the world.
TEST_F(ToolsTest, TapFocusesWhatItLandsOn) {
  Seconds(0.5);
  Object& cup = *Find("/Room/Cup");
  Vec2 onCup = OnScreen(cup.transform().position() + Vec3{0, 0.05f, 0});
  TapWithRay(onCup);
  EXPECT_TRUE(ray().focus);
  EXPECT_EQ(pm().pI->IsFItem(), cup.GetComponent<Collider>());
  EXPECT_TRUE(Shown(4)) << "take";
  EXPECT_TRUE(pm().fNameTxt->isEnabled());

  // The hint button stands over the far wall, which would end the focus,
  // whether a finger or the mouse presses it.
  Object* hint = Find("/Player/PlayScreen/HintButton");
  Vec2 onHint = engine->ui().ScreenRect(*hint).center();
  for (int i = 0; i < 6; ++i) Tap(onHint);
  EXPECT_TRUE(ray().focus);
  EXPECT_TRUE(Shown(4));
  for (int i = 0; i < 6; ++i) {
    input.next.push_back(
        [&](Input& in) { input.tracker.Down(in, PointerTracker::kMouse, onHint); });
    Frames(1);
    input.next.push_back([&](Input& in) { input.tracker.Up(in, PointerTracker::kMouse, onHint); });
    Frames(1);
  }
  EXPECT_TRUE(ray().focus);
  EXPECT_TRUE(Shown(4));

  Object& book = *Find("/Room/Book");
  // Its right-hand end, clear of the walking stick's pad.
  Vec2 onBook = OnScreen(book.transform().position() + Vec3{0.1f, 0.03f, 0});
  // Down just before a physics step that does not cast: the press waits
  // for the next step that does, however many frames come between.
  while (ray().step != 0) Frames(1);
  input.Down(onBook);
  Frames(1);
  EXPECT_EQ(pm().pI->IsFItem(), cup.GetComponent<Collider>());
  input.Up(onBook);
  Frames(2);
  EXPECT_EQ(pm().pI->IsFItem(), book.GetComponent<Collider>());

  Vec2 onPedestal = OnScreen(Find("/Room/PedestalR")->transform().position() + Vec3{0, 0.6f, 0});
  TapWithRay(onPedestal);  // furniture is on layer 0
  EXPECT_FALSE(ray().focus);
  EXPECT_FALSE(Shown(4));
}

// Each key sets its trigger on the figure; keys of one frame in the order
// A, S, D, F, G, whatever order they came in.
TEST_F(ToolsTest, KeysPlayTheFigure) {
  Animator& figure = *Find("/Figure")->GetComponent<Animator>();
  Frames(1);
  size_t before = figure.triggerCount();
  for (const char* key : {"g", "f", "d", "s", "a"}) input.Key(key);
  Frames(1);
  EXPECT_EQ(figure.triggersSince(before),
            (std::vector<std::string>{"isIdle", "isWalk", "isView", "isAttack", "isSad"}));
  input.Key("f");
  input.Key("h");
  Frames(1);
  EXPECT_EQ(figure.triggerHistory().back(), "isAttack");
  EXPECT_EQ(figure.triggerCount(), before + 6);
}

}  // namespace
}  // namespace nocta::test
