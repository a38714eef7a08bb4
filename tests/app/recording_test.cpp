// Recordings of runs: the file as the binary writes and reads it, replays
// and taking up an unfinished run, and the run recording's life.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "TempDir.h"
#include "app/BuildIdentity.h"
#include "app/RunRecorder.h"
#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/RunState.h"
#include "game/GameTypes.h"
#include "game/flow/TitleMaster.h"

namespace fs = std::filesystem;
using namespace nocta;

namespace {

// Dumps are megabytes: a mismatch names where they part, instead of the
// diff of the whole texts (which takes minutes to compute).
::testing::AssertionResult SameText(const std::string& a, const std::string& b) {
  if (a == b) return ::testing::AssertionSuccess();
  size_t at = std::mismatch(a.begin(), a.begin() + std::min(a.size(), b.size()), b.begin()).first -
              a.begin();
  size_t from = at < 200 ? 0 : at - 200;
  return ::testing::AssertionFailure()
         << "sizes " << a.size() << " and " << b.size() << ", first difference at " << at << ":\n"
         << a.substr(from, 400) << "\n----\n"
         << b.substr(from, 400);
}

struct RecordingTest : ::testing::Test {
  test::TempDir temp;
  std::string At(const std::string& name) { return (temp.path() / name).string(); }
  std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  int Nocta(const std::string& args, std::string* err = nullptr) {
    std::string cmd = "XDG_DATA_HOME=" + At("data") + " " + NOCTA_BINARY + " " + args +
                      " > /dev/null 2> " + At("stderr.txt");
    int status = std::system(cmd.c_str());
    if (err) *err = Read(At("stderr.txt"));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // A scripted run through the input step only (axes, keys, a tap on the
  // pause menu's invert-look button), so the recording holds everything
  // that drove it.
  std::string Script() {
    std::ofstream(At("in.txt")) << "0.3 axis Vertical 1\n1.2 axis Horizontal -0.6\n"
                                   "2.0 axis Vertical 0\n2.5 key escape\n3.0 tap 460 540\n";
    return At("in.txt");
  }
};

// Each script's run, replayed, ends in its state; the same run without the
// script ends elsewhere, so the replay did play what the script did: the
// input step's keys, axes and a tap that presses a button, and the
// commands that act on the game directly (call, press, text).
TEST_F(RecordingTest, AReplayEndsInTheRecordedRunsState) {
  struct Case {
    const char* name;
    std::string script;
    const char* shows;  // in the live run's dump: the script did act
  };
  const Case cases[] = {
      {"input step", "", "\"上下反転: オン\""},
      {"scripted commands",
       "0.2 axis Vertical 1\n2.5 call /Pause Open\n3.0 press /Pause/Menu/Panel/Headphones\n"
       "3.2 text /UI/SafePanel/Panel/Input 4321\n3.5 press /Pause/Menu/Panel/Resume\n",
       "\"ヘッドホン: オン\""},
  };
  ASSERT_EQ(Nocta("--headless --scene Stage1 --seconds 4 --seed 9 --dump " + At("idle.json")), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string script = Script();
    if (!c.script.empty()) std::ofstream(script) << c.script;
    std::string rec = At("run.rec");
    ASSERT_EQ(Nocta("--headless --scene Stage1 --seconds 4 --seed 9 --input " + script +
                    " --record " + rec + " --dump " + At("live.json")),
              0);
    std::string err;
    ASSERT_EQ(Nocta("--headless --replay " + rec + " --dump " + At("replay.json"), &err), 0) << err;
    std::string live = Read(At("live.json"));
    EXPECT_EQ(nlohmann::json::parse(live).value("seed", 0), 9);
    EXPECT_NE(live.find(c.shows), std::string::npos) << "the script did not act";
    EXPECT_TRUE(SameText(Read(At("replay.json")), live));
    EXPECT_FALSE(SameText(Read(At("idle.json")), live));
  }
}

// Cut anywhere, a file reads its whole frames and no more, and the frames
// read are the ones written.
TEST_F(RecordingTest, ACutFileReadsUpToItsLastWholeFrame) {
  std::string rec = At("run.rec");
  ASSERT_EQ(Nocta("--headless --scene Stage1 --frames 40 --seed 3 --input " + Script() +
                  " --record " + rec),
            0);
  std::string bytes = Read(rec);
  Recording whole = Recording::Parse(bytes, "run.rec");
  ASSERT_EQ(whole.frames.size(), 40u);
  EXPECT_EQ(whole.droppedBytes, 0u);
  size_t headerEnd = EncodeHeader(whole.header).size();
  std::vector<size_t> ends;
  std::string encoded;
  FrameEncoder encoder;
  for (const RecordedFrame& f : whole.frames) {
    encoder.Add(f, encoded);
    ends.push_back(headerEnd + encoded.size());
  }
  ASSERT_EQ(ends.back(), bytes.size()) << "frames encode back to the file's bytes";
  for (size_t cut = headerEnd; cut <= bytes.size(); ++cut) {
    Recording r = Recording::Parse(std::string_view(bytes).substr(0, cut), "run.rec");
    size_t expected = std::upper_bound(ends.begin(), ends.end(), cut) - ends.begin();
    ASSERT_EQ(r.frames.size(), expected) << "cut at " << cut;
    EXPECT_EQ(r.wholeBytes + r.droppedBytes, cut);
  }
  // A damaged byte mid-file ends the reading at the frame before it.
  std::string damaged = bytes;
  damaged[ends[19] + 2] ^= 0x5a;
  EXPECT_EQ(Recording::Parse(damaged, "run.rec").frames.size(), 20u);
  // Cut in the header, or not a recording: refused with a message.
  for (std::string_view bad : {std::string_view(bytes).substr(0, headerEnd - 1),
                               std::string_view("NOCTAREX"), std::string_view()})
    EXPECT_THROW(Recording::Parse(bad, "bad.rec"), RecordingError);
}

// Time steps come back bit for bit whichever way they are kept: repeating
// the last frame's, as whole ticks (a window's), or as a float; and input
// read between frames comes back with the frame it came before.
TEST_F(RecordingTest, FramesReadBackAsWritten) {
  const RecordedFrame frames[] = {
      {1.0f / 60, "", ""},
      {1.0f / 60, "", "ab"},                         // the same step
      {TickTime(167), "x", ""},                      // whole ticks
      {TickTime(167), "", "c"},                      // the same ticks
      {0.0123456f, "", ""},                          // neither
      {0, "yz", ""},                                 // none
      {TickTime(52), "", "d"},                       // ticks after a float
      {std::nextafter(TickTime(52), 1.0f), "", ""},  // a float a hair off a tick
  };
  RecordingHeader h;
  h.build = BuildIdentity();
  std::string bytes = EncodeHeader(h);
  FrameEncoder encoder;
  for (const RecordedFrame& f : frames) encoder.Add(f, bytes);
  Recording r = Recording::Parse(bytes, "frames.rec");
  ASSERT_EQ(r.frames.size(), std::size(frames));
  for (size_t i = 0; i < r.frames.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(std::memcmp(&r.frames[i].dt, &frames[i].dt, sizeof(float)), 0)
        << r.frames[i].dt << " for " << frames[i].dt;
    EXPECT_EQ(r.frames[i].before, frames[i].before);
    EXPECT_EQ(r.frames[i].during, frames[i].during);
  }
  // A file that starts with a repeated step has nothing to repeat: it is
  // read up to there.
  std::string broken = EncodeHeader(h);
  size_t start = broken.size();
  FrameEncoder().Add(frames[0], broken);
  std::string second;
  FrameEncoder twice;
  twice.Add(frames[0], second);
  size_t firstSize = second.size();
  twice.Add(frames[0], second);
  broken.resize(start);
  broken += second.substr(firstSize);
  EXPECT_EQ(Recording::Parse(broken, "broken.rec").frames.size(), 0u);
}

TEST_F(RecordingTest, ARecordingOfAnotherBuildIsRefused) {
  RecordingHeader h;
  h.build = BuildIdentity() + "-other";
  h.scene = "Stage1";
  std::string bytes = EncodeHeader(h);
  FrameEncoder().Add({1.0f / 60, "", ""}, bytes);
  std::ofstream(At("other.rec"), std::ios::binary) << bytes;
  std::string err;
  EXPECT_EQ(Nocta("--headless --replay " + At("other.rec"), &err), 2);
  EXPECT_NE(err.find("another build"), std::string::npos) << err;
}

// The pause menu's button copies the recording so far beside it: a whole
// recording, the start of the one that goes on. Without a recording the
// button is not there.
TEST_F(RecordingTest, ThePauseMenuSavesACopyOfTheRecordingSoFar) {
  std::ofstream(At("save.txt")) << "2.0 key escape\n2.5 press /Pause/Menu/SaveRecording\n";
  std::string rec = At("run.rec"), err;
  ASSERT_EQ(Nocta("--headless --scene Stage1 --seconds 4 --seed 5 --input " + At("save.txt") +
                      " --record " + rec + " --dump " + At("saved.json"),
                  &err),
            0)
      << err;
  std::vector<std::string> copies;
  for (auto& e : fs::directory_iterator(temp.path()))
    if (e.path().filename().string().rfind("recording-", 0) == 0) copies.push_back(e.path());
  ASSERT_EQ(copies.size(), 1u) << err;
  EXPECT_EQ(copies[0].substr(copies[0].size() - 9), ".noctarec");
  std::string copy = Read(copies[0]), whole = Read(rec);
  Recording c = Recording::Parse(copy, copies[0]);
  EXPECT_EQ(c.header.seed, 5u);
  EXPECT_EQ(c.droppedBytes, 0u);
  // Pressed in frame 150 (the one that ends at 2.5 s), saved after it.
  EXPECT_EQ(c.frames.size(), 150u);
  EXPECT_EQ(whole.compare(0, copy.size(), copy), 0) << "the copy is the recording's start";
  EXPECT_EQ(Recording::Parse(whole, rec).frames.size(), 240u);
  auto objects = [&](const std::string& dump) {
    return nlohmann::json::parse(Read(dump))["snapshots"].back()["objects"];
  };
  auto label = [&](const std::string& dump) {
    for (auto& o : objects(dump))
      if (o["path"] == "/Pause/Menu/SaveRecording/Label")
        for (auto& comp : o["components"])
          if (comp["type"] == "Text") return comp["fields"]["text"].get<std::string>();
    return std::string("(none)");
  };
  EXPECT_EQ(label(At("saved.json")), "保存しました");

  std::ofstream(At("open.txt")) << "2.0 key escape\n";
  ASSERT_EQ(Nocta("--headless --scene Stage1 --seconds 3 --input " + At("open.txt") + " --dump " +
                  At("unrecorded.json")),
            0);
  int seen = 0;
  for (auto& o : objects(At("unrecorded.json")))
    if (o["path"] == "/Pause/Menu/SaveRecording") {
      EXPECT_FALSE(o["activeInHierarchy"]);
      ++seen;
    }
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(Nocta("--headless --scene Stage1 --seconds 3 --input " + At("save.txt"), &err), 2)
      << "a hidden button cannot be pressed";
}

// A run killed mid-write is taken up in the state of its last whole frame,
// and its recording goes on from there in the same file.
TEST_F(RecordingTest, ContinueTakesUpAKilledRunAtItsLastWholeFrame) {
  fs::create_directories(At("data/nocta/nocta"));
  std::string rec = At("data/nocta/nocta/run.noctarec");
  ASSERT_EQ(Nocta("--headless --scene Stage1 --seconds 3 --seed 4 --input " + Script() +
                  " --record " + rec + " --dump " + At("whole.json")),
            0);
  ASSERT_EQ(Nocta("--headless --replay " + rec + " --frames 150 --dump " + At("at150.json")), 0);
  std::string bytes = Read(rec);
  Recording r = Recording::Parse(bytes, rec);
  // Killed part-way into frame 151.
  std::string cut = EncodeHeader(r.header);
  FrameEncoder encoder;
  for (size_t i = 0; i < 151; ++i) encoder.Add(r.frames[i], cut);
  cut.resize(cut.size() - 3);
  std::ofstream(rec, std::ios::binary | std::ios::trunc) << cut;
  std::string err;
  ASSERT_EQ(Nocta("--headless --continue --frames 0 --dump " + At("continued.json"), &err), 0)
      << err;
  EXPECT_TRUE(SameText(Read(At("continued.json")), Read(At("at150.json"))));
  Recording after = Recording::Read(rec);
  EXPECT_EQ(after.frames.size(), 150u);
  EXPECT_EQ(after.droppedBytes, 0u) << "the torn frame went before new ones were added";
  fs::remove(rec);
  EXPECT_EQ(Nocta("--headless --continue", &err), 2);
  EXPECT_NE(err.find("no unfinished run"), std::string::npos) << err;
}

// The data folder's run recording exists while a run is under way: from
// leaving the title to reaching the ending, then again for the next run,
// with the play before it (a run is replayed from the process's start).
TEST_F(RecordingTest, TheRunRecordingLastsFromTheTitleToTheEnding) {
  Engine engine;
  RegisterGameTypes();
  std::string path = At("run.noctarec");
  RecordingHeader h;
  h.build = BuildIdentity();
  RunRecorder recorder(h, path, true);
  size_t frames = 0;
  auto frame = [&](const std::string& scene) {
    if (engine.scenes().activeSceneName() != scene) engine.scenes().LoadNow(scene);
    recorder.BeginStep(engine.input());
    recorder.EndStep(engine.input(), {1280, 720},
                     NetworkReachability::ReachableViaLocalAreaNetwork);
    recorder.BeforeFrame(false);
    engine.Frame(1.0f / 60);
    recorder.EndFrame(1.0f / 60, engine);
    recorder.Flush();
    ++frames;
  };
  frame("Title");
  EXPECT_FALSE(fs::exists(path)) << "nothing to take up at the title";
  frame("Stage1");
  ASSERT_TRUE(fs::exists(path));
  EXPECT_EQ(Recording::Read(path).frames.size(), frames);
  frame("Ending");
  EXPECT_FALSE(fs::exists(path)) << "a run that reached the ending is over";
  frame("Title");
  EXPECT_FALSE(fs::exists(path));
  frame("Stage1");
  ASSERT_TRUE(fs::exists(path));
  EXPECT_EQ(Recording::Read(path).frames.size(), frames);
}

// The title offers the unfinished run; starting afresh declines it, and a
// run not offered gives no choice to act on.
TEST_F(RecordingTest, TheTitleOffersAnUnfinishedRun) {
  for (bool offered : {false, true}) {
    SCOPED_TRACE(offered ? "offered" : "not offered");
    Engine engine;
    RegisterGameTypes();
    engine.runState().resumeOffered = offered;
    engine.scenes().LoadNow("Title");
    engine.Frame(1.0f / 60);
    Object* button = engine.world().Find("/UI/Title/Continue");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->activeInHierarchy(), offered);
    engine.world().Find("/TitleMaster")->GetComponent<TitleMaster>()->DeclineRun();
    EXPECT_EQ(engine.runState().resumeChoice,
              offered ? RunState::Resume::kDecline : RunState::Resume::kUndecided);
    EXPECT_FALSE(button->activeInHierarchy());
  }
}

}  // namespace
