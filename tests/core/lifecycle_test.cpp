#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestComponents.h"

using namespace nocta;
using test::Journal;
using test::Recorder;

namespace {
struct Lifecycle : ::testing::Test {
  Engine engine;
  World& world = engine.world();
  void SetUp() override {
    test::RegisterTestTypes();
    Journal().clear();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
  }
};
}  // namespace

TEST_F(Lifecycle, CallbackOrderAndCounts) {
  Object* o = world.CreateObject("a");
  auto& r = o->AddComponent<Recorder>();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a:Created", "a:Enabled"}));
  EXPECT_EQ(r.updates, 0);
  // A first frame long enough for two physics steps: Started still comes
  // before the first fixed update and the first update.
  engine.Frame(0.04f);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a:Created", "a:Enabled", "a:Started"}));
  EXPECT_EQ(r.fixedUpdatesBeforeStart, 0);
  EXPECT_EQ(r.updatesBeforeStart, 0);
  EXPECT_EQ(r.fixedUpdates, 2);
  EXPECT_EQ(r.updates, 1);
  EXPECT_EQ(r.lateUpdates, 1);
  Frames(60);                       // one second more
  EXPECT_EQ(Journal().size(), 3u);  // Started runs once
  EXPECT_EQ(r.updates, 61);
  EXPECT_EQ(r.lateUpdates, 61);
  EXPECT_EQ(r.fixedUpdates, 52);  // 0.02 s steps
}

// One accumulator drives the physics steps, with a cap per frame: a stall
// runs at most the cap and drops the rest instead of catching up later.
TEST_F(Lifecycle, PhysicsStepsAreCappedAfterAStall) {
  auto& r = world.CreateObject("a")->AddComponent<Recorder>();
  int simulated = 0;
  engine.physicsStep = [&](float dt) {
    EXPECT_EQ(dt, 0.02f);
    ++simulated;
  };
  engine.Frame(0.1f);
  EXPECT_EQ(r.fixedUpdates, 5);
  EXPECT_EQ(r.fixedDelta, 0.02f);
  EXPECT_EQ(engine.time().deltaTime, 0.1f);  // the frame's own again after the steps
  engine.Frame(1.0f);                        // a stall of a second would be 50 steps
  EXPECT_EQ(r.fixedUpdates, 5 + engine.options().maxStepsPerFrame);
  EXPECT_EQ(engine.options().maxStepsPerFrame, 8);
  engine.Frame(0.01f);  // the backlog is gone: no step owed
  EXPECT_EQ(r.fixedUpdates, 13);
  engine.Frame(0.01f);
  EXPECT_EQ(r.fixedUpdates, 14);
  EXPECT_EQ(simulated, r.fixedUpdates);
}

// A paused frame reads input, draws and updates only what runs while
// paused: nothing else updates, no physics step, routine or engine time
// moves, while unscaled tweens go on.
TEST_F(Lifecycle, PausedFrameUpdatesOnlyWhatRunsWhilePaused) {
  struct Screen : Platform {
    int polls = 0, draws = 0;
    void PollInput(Input&) override { ++polls; }
    void Render() override { ++draws; }
  } screen;
  engine.SetPlatform(&screen);
  auto& r = world.CreateObject("a")->AddComponent<Recorder>();
  auto& menu = world.CreateObject("menu")->AddComponent<Recorder>();
  menu.SetRunsWhilePaused(true);
  Frames(1);
  r.StartRoutine(r.Wait(0.1f));
  r.StartRoutine(r.WaitFrame());
  float unscaled = 0, scaled = 0;
  engine.tweens()
      .Float([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 1)
      .SetUnscaled();
  engine.tweens().Float([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1);
  double t = engine.time().time;
  int frameEnds = 0;
  engine.endOfFrameHook = [&] { ++frameEnds; };
  Object* doomed = world.CreateObject("doomed");
  Handle<Object> gone(doomed);
  engine.SetPaused(true);
  world.Destroy(doomed);
  Frames(30);
  // The frame still ends: deferred destroys happen, the end hook runs.
  EXPECT_FALSE(gone);
  EXPECT_EQ(frameEnds, 30);
  EXPECT_EQ(screen.polls, 31);
  EXPECT_EQ(screen.draws, 31);
  EXPECT_EQ(r.updates, 1);
  EXPECT_EQ(r.lateUpdates, 1);
  EXPECT_EQ(r.fixedUpdates, 0);
  EXPECT_EQ(r.waited, 0);
  EXPECT_EQ(r.waitedFrames, 0);  // not even a wait for the next frame
  EXPECT_EQ(menu.updates, 31);
  EXPECT_EQ(menu.lateUpdates, 1);
  EXPECT_EQ(engine.time().time, t);
  EXPECT_EQ(scaled, 0);
  EXPECT_GT(unscaled, 0.5f);
  engine.SetPaused(false);
  Frames(1);
  EXPECT_EQ(r.waitedFrames, 1);
  Frames(6);  // 0.1 s of engine time in all
  EXPECT_EQ(r.updates, 8);
  EXPECT_EQ(r.waited, 1);
  EXPECT_EQ(r.fixedUpdates, 6);  // 8 frames of 1/60 s in all
  engine.SetPlatform(nullptr);
}

TEST_F(Lifecycle, InactiveAndDisabledCostNothing) {
  Object* o = world.CreateObject("a");
  auto& r = o->AddComponent<Recorder>();
  o->AddComponent<test::Quiet>();
  Frames(1);
  EXPECT_EQ(world.liveUpdateCount(), 1u);  // Quiet overrides no update
  r.SetEnabled(false);
  Frames(3);
  EXPECT_EQ(r.updates, 1);
  r.SetEnabled(true);
  o->SetActive(false);
  Frames(3);
  EXPECT_EQ(r.updates, 1);
  o->SetActive(true);
  Frames(1);
  EXPECT_EQ(r.updates, 2);
  // Started only once, whatever the toggling.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a:Started"), 1);
}

TEST_F(Lifecycle, InactiveObjectIsCreatedOnFirstActivation) {
  auto detached = world.NewDetached("late");
  detached->SetActive(false);
  detached->AddComponent<Recorder>();
  Object* o = world.Adopt(std::move(detached), nullptr);
  EXPECT_TRUE(Journal().empty());
  o->SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"late:Created", "late:Enabled"}));
}

TEST_F(Lifecycle, HandlesEmptyAfterDeferredAndImmediateDestroy) {
  Object* a = world.CreateObject("a");
  Object* child = world.CreateObject("child", a);
  Handle<Object> ha(a), hc(child);
  Handle<Recorder> hr(&child->AddComponent<Recorder>());
  world.Destroy(a);
  EXPECT_TRUE(ha && hc && hr);  // still there until the frame ends
  Frames(1);
  EXPECT_FALSE(ha);
  EXPECT_FALSE(hc);
  EXPECT_FALSE(hr);
  EXPECT_EQ(Journal().back(), "child:Destroyed");

  Object* b = world.CreateObject("b");
  Handle<Object> hb(b);
  world.DestroyImmediate(b);
  EXPECT_FALSE(hb);
  EXPECT_EQ(world.Find("/b"), nullptr);
}

// A component that removes its own object while being created, as a second
// copy of a persistent manager does.
namespace {
class SelfRemover : public Component {
  NOCTA_COMPONENT(SelfRemover)
 public:
  void Created() override { object().world().DestroyImmediate(&object()); }
};
void SelfRemover::Describe(TypeBuilder<SelfRemover>&) {}
}  // namespace

TEST_F(Lifecycle, ComponentMayDestroyItsObjectWhileCreated) {
  Object* o = world.CreateObject("self");
  o->AddComponent<SelfRemover>();
  Handle<Object> h(o);
  EXPECT_FALSE(h);
  Frames(2);
}

TEST_F(Lifecycle, PersistentObjectsSurviveSceneReplacement) {
  Object* keep = world.CreateObject("keep");
  Object* lose = world.CreateObject("lose");
  world.MarkPersistent(keep);
  Handle<Object> hk(keep), hl(lose);
  world.ReplaceScene(std::make_unique<Scene>("next"), {});
  EXPECT_TRUE(hk);
  EXPECT_FALSE(hl);
  EXPECT_EQ(world.Find("/keep"), keep);
}

// A scene change destroys its roots front first, each once, including one
// a callback destroys ahead of its turn and one a callback creates.
namespace {
class Teardown : public Component {
  NOCTA_COMPONENT(Teardown)
 public:
  static inline std::vector<std::string> order;
  Object* alsoDestroy = nullptr;
  bool spawn = false;
  void Destroyed() override {
    order.push_back(object().name());
    if (alsoDestroy) object().world().DestroyImmediate(alsoDestroy);
    if (spawn) object().world().CreateObject("late")->AddComponent<Teardown>();
  }
};
void Teardown::Describe(TypeBuilder<Teardown>&) {}
}  // namespace

TEST_F(Lifecycle, SceneReplacementDestroysEveryRootOnceInOrder) {
  Teardown::order.clear();
  Object* c = nullptr;
  Teardown* first = nullptr;
  for (const char* name : {"a", "b", "c", "d"}) {
    Object* o = world.CreateObject(name);
    auto& t = o->AddComponent<Teardown>();
    if (!first) first = &t;
    if (std::string(name) == "c") c = o;
    t.spawn = std::string(name) == "d";
  }
  first->alsoDestroy = c;
  world.ReplaceScene(std::make_unique<Scene>("next"), {});
  EXPECT_EQ(Teardown::order, (std::vector<std::string>{"a", "c", "b", "d", "late"}));
  EXPECT_EQ(world.Find("/late"), nullptr);
  EXPECT_EQ(world.Find("/b"), nullptr);
  Frames(2);
}

TEST_F(Lifecycle, FindComponentSkipsInactiveAndDisabled) {
  Object* a = world.CreateObject("a");
  auto& ra = a->AddComponent<Recorder>();
  Object* b = world.CreateObject("b");
  auto& rb = b->AddComponent<Recorder>();
  EXPECT_EQ(world.FindComponent<Recorder>(), &ra);
  ra.SetEnabled(false);
  EXPECT_EQ(world.FindComponent<Recorder>(), &rb);
  b->SetActive(false);
  EXPECT_EQ(world.FindComponent<Recorder>(), nullptr);
}

TEST_F(Lifecycle, ReparentKeepsWorldPlacement) {
  Object* parent = world.CreateObject("p");
  parent->transform().SetPosition({1, 2, 3});
  parent->transform().SetEulerAngles({0, 90, 0});
  Object* c = world.CreateObject("c");
  c->transform().SetPosition({5, 0, 0});
  c->transform().SetParent(&parent->transform(), true);
  EXPECT_NEAR(c->transform().position().x, 5, 1e-4f);
  EXPECT_NEAR(c->transform().position().z, 0, 1e-4f);
  EXPECT_EQ(c->Path(), "/p/c");
  c->transform().SetParent(&parent->transform(), false);
}
