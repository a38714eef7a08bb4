#include <gtest/gtest.h>

#include "TestComponents.h"

using namespace nocta;
using test::Recorder;

namespace {
struct RoutineTest : ::testing::Test {
  Engine engine;
  World& world = engine.world();
  Recorder* r = nullptr;
  void SetUp() override {
    test::RegisterTestTypes();
    r = &world.CreateObject("owner")->AddComponent<Recorder>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
  }
};

Routine Steps(std::vector<std::string>& log, Engine& e) {
  log.push_back("first");
  co_await NextFrame();
  log.push_back("next frame " + std::to_string(e.time().frame));
  co_await Seconds(0.5);
  log.push_back("half a second");
  co_await EndOfFrame();
  log.push_back("end of frame " + std::to_string(e.time().frame));
}
}  // namespace

TEST_F(RoutineTest, FirstStepRunsInsideStartThenWaits) {
  std::vector<std::string> log;
  Frames(1);  // frame 1
  r->StartRoutine(Steps(log, engine));
  EXPECT_EQ(log, std::vector<std::string>{"first"});
  Frames(1);
  EXPECT_EQ(log.back(), "next frame 2");
  Frames(29);  // 0.483 s after the wait began
  EXPECT_EQ(log.size(), 2u);
  Frames(1);  // 0.5 s
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[2], "half a second");
  EXPECT_EQ(log[3], "end of frame 32");  // the same frame's end
}

TEST_F(RoutineTest, StoppedByDestroyAndDeactivate) {
  EXPECT_FALSE(r->StartRoutine("Wait"));  // it takes an argument
  r->StartRoutine(r->Wait(0.1f));
  r->object().SetActive(false);
  Frames(20);
  EXPECT_EQ(r->waited, 0);
  r->object().SetActive(true);
  r->StartRoutine(r->Wait(0.1f));
  Handle<Object> h(&r->object());
  world.Destroy(&r->object());
  Frames(20);
  EXPECT_FALSE(h);
  EXPECT_EQ(engine.world().routines().count(), 0u);
}

namespace {
// A routine that deactivates its own object mid-step and carries on to its
// next wait: it must end there without being resumed again.
class Closer : public Component {
  NOCTA_COMPONENT(Closer)
 public:
  int after = 0;
  Routine Close() {
    co_await Seconds(0.1);
    object().SetActive(false);
    ++after;  // still runs: the step completes
    co_await NextFrame();
    ++after;  // never
  }
};
void Closer::Describe(TypeBuilder<Closer>& t) { t.op("Close", &Closer::Close); }
}  // namespace

TEST_F(RoutineTest, RoutineDeactivatingItsObjectEndsSafely) {
  auto& c = world.CreateObject("closer")->AddComponent<Closer>();
  EXPECT_TRUE(c.StartRoutine("Close"));
  Frames(30);
  EXPECT_EQ(c.after, 1);
}

TEST_F(RoutineTest, CallLaterAndUntil) {
  r->CallLater("Wait", 0.2);  // takes an argument: refused, nothing runs
  bool flag = false;
  int resumed = 0;
  auto waiter = [](bool& f, int& n) -> Routine {
    co_await Until([&f] { return f; });
    ++n;
  };
  r->StartRoutine(waiter(flag, resumed));
  Frames(5);
  EXPECT_EQ(resumed, 0);
  flag = true;
  Frames(1);
  EXPECT_EQ(resumed, 1);
}

namespace {
class Counter : public Component {
  NOCTA_COMPONENT(Counter)
 public:
  int ticks = 0;
  void Tick() { ++ticks; }
};
void Counter::Describe(TypeBuilder<Counter>& t) { t.op("Tick", &Counter::Tick); }
}  // namespace

TEST_F(RoutineTest, DelayedCallByNameSurvivesDeactivation) {
  auto& c = world.CreateObject("c")->AddComponent<Counter>();
  c.CallLater("Tick", 1.0);
  Frames(59);
  EXPECT_EQ(c.ticks, 0);
  c.object().SetActive(false);
  c.object().SetActive(true);
  Frames(1);
  EXPECT_EQ(c.ticks, 1);
}
