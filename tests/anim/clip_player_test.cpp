#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/Engine.h"
#include "engine/anim/AnimClip.h"
#include "engine/anim/ClipPlayer.h"

using namespace nocta;

namespace {

// Records the clip events it receives, in order, across all instances.
std::vector<std::string>& Heard() {
  static std::vector<std::string> h;
  return h;
}

class EventSink : public Component {
  NOCTA_COMPONENT(EventSink)
 public:
  void Ping() { Heard().push_back(label + ":Ping"); }
  void Pong() { Heard().push_back(label + ":Pong"); }
  void Takes(int) { Heard().push_back(label + ":Takes"); }
  // Switches the player off from inside its own event.
  void StopMe() { object().GetComponent<ClipPlayer>()->SetEnabled(false); }
  std::string label;
};
void EventSink::Describe(TypeBuilder<EventSink>& t) {
  t.op("Ping", &EventSink::Ping)
      .op("Pong", &EventSink::Pong)
      .op("Takes", &EventSink::Takes)
      .op("StopMe", &EventSink::StopMe);
}

// Two seconds: the object itself slides 4 units a second along x, its child
// "Leaf" turns from 0 to 90 degrees of yaw.
const char* kMoveClip = R"({
  "length": 2,
  "tracks": [
    {"keys": [{"time": 0, "position": [0, 0, 0]}, {"time": 2, "position": [8, 0, 0]}]},
    {"path": "Leaf", "keys": [{"time": 0, "rotation": [0, 0, 0]}, {"time": 2, "rotation": [0, 90, 0]}]}
  ],
  "events": [{"time": 1.5, "function": "Pong"}, {"time": 0.5, "function": "Ping"},
             {"time": 1, "function": "Takes"}]
})";

std::unique_ptr<AnimClip> Clip(const char* json, const char* name = "Move") {
  return AnimClip::Parse(Json::parse(json), name, "clip.json");
}

struct ClipPlayerTest : ::testing::Test {
  Engine engine;
  std::unique_ptr<AnimClip> move = Clip(kMoveClip);
  Object* root = engine.world().CreateObject("Root");
  Object* leaf = engine.world().CreateObject("Leaf", root);
  ClipPlayer& player = root->AddComponent<ClipPlayer>();
  ClipState& state = player.AddClip(*move);

  void SetUp() override { Heard().clear(); }
  // Quarter-second frames land on exact binary fractions.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(0.25f);
  }
  float x() const { return root->transform().localPosition().x; }
  float yaw() const { return leaf->transform().localEulerAngles().y; }
};

TEST_F(ClipPlayerTest, SpeedAndNormalizedTimeDrivePlaybackAndReplayKeepsTime) {
  state.speed = 2;
  state.SetNormalizedTime(0.25f);
  EXPECT_FLOAT_EQ(state.time(), 0.5f);
  EXPECT_FLOAT_EQ(state.normalizedTime(), 0.25f);
  EXPECT_FALSE(player.IsPlaying());
  Frames(1);
  EXPECT_FLOAT_EQ(x(), 0) << "nothing moves before Play";

  ASSERT_TRUE(player.Play("Move"));
  EXPECT_TRUE(player.IsPlaying("Move"));
  Frames(1);  // 0.5 s + 0.25 × 2
  EXPECT_FLOAT_EQ(state.normalizedTime(), 0.5f);
  EXPECT_FLOAT_EQ(x(), 4);
  EXPECT_NEAR(yaw(), 45, 1e-3);

  player.Play("Move");  // already playing: goes on from where it is
  EXPECT_FLOAT_EQ(state.normalizedTime(), 0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(state.normalizedTime(), 0.75f);
  EXPECT_FLOAT_EQ(x(), 6);

  EXPECT_FALSE(player.Play("Missing"));
  EXPECT_EQ(player.GetState("Missing"), nullptr);
}

TEST_F(ClipPlayerTest, RunningToEitherEndStopsAtTimeZeroKeepingTheEndPose) {
  player.Play("Move");
  Frames(7);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_FLOAT_EQ(x(), 7);
  Frames(1);  // reaches 2 s
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_FLOAT_EQ(state.normalizedTime(), 0);
  EXPECT_FLOAT_EQ(x(), 8);
  EXPECT_NEAR(yaw(), 90, 1e-3);
  Frames(2);
  EXPECT_FLOAT_EQ(x(), 8) << "a finished clip leaves its pose alone";

  // Backwards from 3/4 of the clip (x = 6): 4, 2, then it stops at the start.
  state.speed = -2;
  state.SetNormalizedTime(0.75f);
  player.Play("Move");
  Frames(1);
  EXPECT_FLOAT_EQ(x(), 4);
  Frames(1);
  EXPECT_FLOAT_EQ(x(), 2);
  EXPECT_TRUE(player.IsPlaying());
  Frames(1);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_FLOAT_EQ(x(), 0);
  EXPECT_FLOAT_EQ(state.normalizedTime(), 0);

  // Played again after its end, a clip starts from its time (0).
  state.speed = 1;
  player.Play("Move");
  Frames(1);
  EXPECT_FLOAT_EQ(x(), 1);
}

TEST_F(ClipPlayerTest, EventsFireOncePerCrossingInEitherDirection) {
  root->AddComponent<EventSink>().label = "a";
  root->AddComponent<EventSink>().label = "b";
  player.Play("Move");
  Frames(2);  // lands exactly on 0.5 s: fired as it is reached
  EXPECT_EQ(Heard(), (std::vector<std::string>{"a:Ping", "b:Ping"}));
  Frames(1);  // leaving it does not fire it again
  EXPECT_EQ(Heard().size(), 2u);

  // Back over 0.5 s, then forward over it again.
  state.speed = -1;
  Frames(2);
  EXPECT_FLOAT_EQ(state.time(), 0.25f);
  state.speed = 1;
  Frames(1);
  EXPECT_EQ(Heard(),
            (std::vector<std::string>{"a:Ping", "b:Ping", "a:Ping", "b:Ping", "a:Ping", "b:Ping"}));

  // One long stretch fires every event it crosses in playback order; the
  // operation that takes an argument is not an event receiver.
  Heard().clear();
  engine.Frame(2);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"a:Pong", "b:Pong"}));
  Heard().clear();
  state.speed = -1;
  state.SetTime(2);
  player.Play("Move");
  engine.Frame(2);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"a:Pong", "b:Pong", "a:Ping", "b:Ping"}));
}

TEST_F(ClipPlayerTest, PlayingAnotherClipStopsTheFirstAndStopRewinds) {
  auto other = Clip(R"({"length": 1, "tracks": [{"path": "Leaf", "keys": [
      {"time": 0, "position": [0, 0, 0]}, {"time": 1, "position": [0, 4, 0]}]}]})",
                    "Lift");
  player.AddClip(*other);
  player.Play("Move");
  Frames(2);
  player.Play("Lift");
  EXPECT_FALSE(player.IsPlaying("Move"));
  EXPECT_FLOAT_EQ(player.GetState("Move")->time(), 0);
  Frames(1);
  EXPECT_FLOAT_EQ(x(), 2) << "the stopped clip keeps its pose";
  EXPECT_FLOAT_EQ(leaf->transform().localPosition().y, 1);
  player.Stop();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_FLOAT_EQ(player.GetState("Lift")->time(), 0);
}

TEST_F(ClipPlayerTest, APlayerSwitchedOffByItsOwnEventSkipsNoOtherPlayer) {
  auto stopper = Clip(R"({"length": 1, "events": [{"time": 0.25, "function": "StopMe"}]})", "Stop");
  Object* first = engine.world().CreateObject("First");
  first->AddComponent<EventSink>();
  ClipPlayer& p = first->AddComponent<ClipPlayer>();
  p.AddClip(*stopper);
  // Re-enabling root's player puts it after `first` in the animation step,
  // where removing `first` mid-step would shift it.
  player.SetEnabled(false);
  player.SetEnabled(true);
  p.Play("Stop");
  player.Play("Move");
  Frames(1);
  EXPECT_FALSE(p.isEnabled());
  EXPECT_FLOAT_EQ(x(), 1) << "the other player advanced in the same frame";
  Frames(1);
  EXPECT_FLOAT_EQ(p.GetState("Stop")->time(), 0.25f) << "a disabled player stands still";
  EXPECT_FLOAT_EQ(x(), 2);
}

// Keys that neither start at 0 nor end at the clip's length: the nearest
// key holds outside them, each segment interpolates between its own keys.
TEST(AnimClipData, SamplingHoldsOutsideTheKeysAndInterpolatesWithinEachSegment) {
  auto clip = Clip(R"({"length": 4, "tracks": [{"keys": [
      {"time": 1, "position": [2, 0, 0], "rotation": [0, 10, 0]},
      {"time": 2, "position": [4, 0, 0], "rotation": [0, 30, 0]},
      {"time": 3.5, "position": [1, 0, 0], "rotation": [0, 90, 0]}]}]})");
  const AnimClip::Track& t = clip->tracks().at(0);
  struct Case {
    float time, x, yaw;
  };
  const Case cases[] = {{0, 2, 10},        {1, 2, 10},    {1.5f, 3, 20}, {2, 4, 30},
                        {2.75f, 2.5f, 60}, {3.5f, 1, 90}, {4, 1, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_FLOAT_EQ(AnimClip::Sample(t.position, c.time).x, c.x);
    EXPECT_NEAR(AnimClip::Sample(t.rotation, c.time).EulerAngles().y, c.yaw, 1e-3);
  }
}

TEST(AnimClipData, BadClipsAreRejectedNamingFileAndField) {
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {R"({"tracks": []})", "clip.json: length: a clip needs a length"},
      {R"({"length": 0})", "clip.json: length: expected a length above 0"},
      {R"({"length": 1, "loop": 1})", "clip.json: loop: expected"},
      {R"({"length": 1, "tracks": [{"keys": []}]})",
       "clip.json: tracks[0].keys: expected a non-empty"},
      {R"({"length": 1, "tracks": [{"name": "A", "keys": [{"time": 0, "position": [0, 0, 0]}]}]})",
       "clip.json: tracks[0].name: unknown key"},
      {R"({"length": 1, "events": {"time": 0.5}})", "clip.json: events: expected an array"},
      {R"({"length": 1, "tracks": [{"keys": [{"time": 1.5, "position": [0, 0, 0]}]}]})",
       "clip.json: tracks[0].keys[0].time: expected a time in 0 ... 1"},
      {R"({"length": 1, "tracks": [{"keys": [{"time": 0.5, "position": [0, 0, 0]},
          {"time": 0.5, "position": [1, 0, 0]}]}]})",
       "clip.json: tracks[0].keys[1].time: key times must increase"},
      {R"({"length": 1, "tracks": [{"keys": [{"time": 0}]}]})",
       "clip.json: tracks[0].keys[0]: a key needs a position or a rotation"},
      {R"({"length": 1, "tracks": [{"keys": [{"time": 0, "rotation": [0, 90]}]}]})",
       "clip.json: tracks[0].keys[0].rotation: expected [x, y, z]"},
      {R"({"length": 1, "tracks": [{"keys": [{"time": 0, "scale": [1, 1, 1]}]}]})",
       "clip.json: tracks[0].keys[0].scale: unknown key"},
      {R"({"length": 1, "tracks": [{"path": "A", "keys": [{"time": 0, "position": [0, 0, 0]}]},
          {"path": "A", "keys": [{"time": 0, "position": [0, 0, 0]}]}]})",
       "clip.json: tracks[1].path: a second track for \"A\""},
      {R"({"length": 1, "events": [{"time": 0.5}]})", "clip.json: events[0]: expected an event"},
      {R"({"length": 1, "events": [{"time": 0.5, "function": ""}]})",
       "clip.json: events[0].function: an event needs an operation name"},
      {R"({"length": 1, "events": [{"time": -1, "function": "F"}]})",
       "clip.json: events[0].time: expected a time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      Clip(c.json);
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

// Clips are files under the assets folder, named from a player's fields.
TEST(AnimClipData, ScenesNameClipFilesAndBrokenOnesStopTheLoad) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "scenes");
  std::filesystem::create_directories(dir.path() / "clips");
  std::ofstream(dir / "clips/Swing.json")
      << R"({"length": 1, "tracks": [{"keys": [{"time": 0, "rotation": [0, 0, 0]},
             {"time": 1, "rotation": [0, 80, 0]}]}]})";
  std::ofstream(dir / "clips/Broken.json") << R"({"length": "long"})";
  auto scene = [&](const char* name, const char* clip) {
    std::ofstream(dir / (std::string("scenes/") + name + ".json"))
        << R"({"objects": [{"name": "Door", "components": [{"type": "ClipPlayer", "clips": [")"
        << clip << R"("]}]}]})";
  };
  scene("Good", "Swing");
  scene("Missing", "Nope");
  scene("Bad", "Broken");
  // Names that would read outside the clips folder, or name no file.
  const char* const badNames[] = {"../clips/Swing", "sub/Swing", ""};
  for (size_t i = 0; i < std::size(badNames); ++i)
    scene(("Escape" + std::to_string(i)).c_str(), badNames[i]);
  EngineOptions o;
  o.assetsDir = dir.str();
  Engine engine(o);

  engine.scenes().LoadNow("Good");
  ClipPlayer* p = engine.world().Find("/Door")->GetComponent<ClipPlayer>();
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->Play("Swing"));
  engine.Frame(0.5f);
  EXPECT_NEAR(p->object().transform().localEulerAngles().y, 40, 1e-3);

  const std::string where = ": /Door: ClipPlayer.clips[0]: clip \"";
  try {
    engine.scenes().LoadNow("Missing");
    ADD_FAILURE() << "a missing clip loaded";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("Missing.json" + where + "Nope\": "), std::string::npos)
        << e.what();
    EXPECT_NE(std::string(e.what()).find("clips/Nope.json: cannot be read"), std::string::npos);
  }
  for (size_t i = 0; i < std::size(badNames); ++i) {
    SCOPED_TRACE(badNames[i]);
    try {
      engine.scenes().LoadNow("Escape" + std::to_string(i));
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(where + badNames[i] + "\": bad clip name"),
                std::string::npos)
          << e.what();
    }
  }
  try {
    engine.scenes().LoadNow("Bad");
    ADD_FAILURE() << "a broken clip loaded";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("clips/Broken.json: length: expected a number"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
