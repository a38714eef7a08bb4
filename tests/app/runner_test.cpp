// The headless runner as a user runs it: the real binary, real files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "TempDir.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {
// The code stays -1 unless the process ended by a normal exit, so a run that never got that far
// can't match an expected code.
struct Outcome {
  int code = -1;
  std::string err;
};

// gtest builds a new fixture for each test, so no test sees another's files. Keep `temp` declared
// before `dir`, which is initialised from it.
struct RunnerTest : ::testing::Test {
  nocta::test::TempDir temp;
  fs::path dir = temp.path();
  // Creates the parent folders, so a name may hold subfolders such as assets/scenes/Huge.json. The
  // temporary stream closes at the end of its statement, so the text is on disk before the binary
  // is started.
  std::string Write(const std::string& name, const std::string& text) {
    fs::path p = dir / name;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
    return p.string();
  }
  // The arguments reach a shell unquoted, so paths in them must hold no spaces. Each call
  // overwrites stderr.txt, and the text is copied into the result before the next run.
  Outcome Nocta(const std::string& args) {
    std::string errFile = (dir / "stderr.txt").string();
    std::string cmd = std::string(NOCTA_BINARY) + " " + args + " > /dev/null 2> " + errFile;
    int status = std::system(cmd.c_str());
    Outcome r;
    // std::system returns a wait status, not the exit code. WEXITSTATUS may only be read once
    // WIFEXITED holds.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    std::stringstream ss;
    ss << in.rdbuf();
    r.err = ss.str();
    return r;
  }
  // A missing or malformed file makes parse throw, which gtest reports as a failure of the running
  // test.
  Json ReadJson(const std::string& name) {
    std::ifstream in(dir / name);
    return Json::parse(in);
  }
};

// The result points into the snapshot, so the parsed document must outlive it. An unknown path
// gives null.
const Json* FindObject(const Json& snapshot, const std::string& path) {
  for (auto& o : snapshot["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}

// Accepts null so that it can wrap FindObject directly: a missing object and a missing component
// both come back as null, for one ASSERT_NE to catch.
const Json* FindComponent(const Json* object, const std::string& type) {
  if (!object) return nullptr;
  for (auto& c : (*object)["components"])
    if (c["type"] == type) return &c;
  return nullptr;
}
}  // namespace

TEST_F(RunnerTest, DumpsStateAtRequestedTimes) {
  std::string input = Write("in.txt",
                            "# capture, then resume\n"
                            "0.5 call /GameMaster DispFinCanvas\n"
                            "2.0 press /UI/GameOver/Panels/Resume/Continue\n");
  std::string dump = (dir / "dump.json").string();
  Outcome r = Nocta("--headless --scene Stage1 --seconds 3 --seed 7 --input " + input + " --dump " +
                    dump + " --dump-at 0.25,1.8,2.5");
  ASSERT_EQ(r.code, 0) << r.err;
  Json d = ReadJson("dump.json");
  EXPECT_EQ(d["scene"], "Stage1");
  EXPECT_EQ(d["seed"], 7);
  ASSERT_EQ(d["snapshots"].size(), 3u);
  const Json& before = d["snapshots"][0];
  const Json& captured = d["snapshots"][1];
  const Json& resumed = d["snapshots"][2];
  // A snapshot can only be taken on a frame, so the tolerance is a little more than one frame of
  // 1/60 s.
  EXPECT_NEAR(before["time"].get<double>(), 0.25, 0.02);
  // The counter moves with the resume, not with the capture: still 0 on the game-over screen, 1
  // after the press.
  EXPECT_EQ(captured["statics"]["SaveManager.CONTINUE_COUNT"], 0);
  EXPECT_EQ(resumed["statics"]["SaveManager.CONTINUE_COUNT"], 1);
  const Json* title = FindComponent(FindObject(captured, "/UI/GameOver/Title"), "Text");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ((*title)["fields"]["text"], "脱出 失敗");
  const Json* gm = FindComponent(FindObject(captured, "/GameMaster"), "GameMaster");
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ((*gm)["fields"]["lifecount"], 2);
  // A field that refers to an object is dumped as that object's path.
  EXPECT_EQ((*gm)["fields"]["fincanvas"], "/UI/GameOver");
  // Sounds started between the snapshots: the game-over music with the
  // screen, the phone's chime of the game-over notice when the text is
  // typed; the life icon's stab as its pop ends (0.4 s after the typing),
  // then the resume button's click, and a frame later the click of the
  // player standing up again as it is put back at the start.
  ASSERT_EQ(captured["sounds"].size(), 2u);
  EXPECT_EQ(captured["sounds"][0]["clip"], "bgm");
  EXPECT_EQ(captured["sounds"][0]["source"], "/SoundMaster/Music");
  EXPECT_EQ(captured["sounds"][1]["clip"], "pushenotifi");
  EXPECT_NEAR(captured["sounds"][1]["time"].get<double>(), 1.483, 0.02);
  const Json& later = resumed["sounds"];
  ASSERT_EQ(later.size(), 3u);
  EXPECT_EQ(later[0]["clip"], "stab");
  EXPECT_NEAR(later[0]["time"].get<double>(), 1.9, 0.02);
  // Both entries have the same clip and pitch, so only the times checked below tell them apart:
  // 2.0 for the button and about 2.0167 for the player.
  for (int i : {1, 2}) {
    EXPECT_EQ(later[i]["clip"], "drop");
    EXPECT_NEAR(later[i]["pitch"].get<double>(), 1.1, 1e-6);
  }
  EXPECT_NEAR(later[1]["time"].get<double>(), 2.0, 1e-6);
  EXPECT_NEAR(later[2]["time"].get<double>(), 2.0 + 1.0 / 60, 1e-6);
}

// A tap is routed like a touch: on the title's start button (x from the
// left, y from the top of a 1280x720 screen) it leads to the stage; the
// same tap while the curtain is still up does nothing.
TEST_F(RunnerTest, TapsAreRoutedToTheButtonUnderThem) {
  // The snapshot at 1.5 follows the early tap and precedes the one at 2.0, so it shows that the
  // first tap alone left the title in place.
  std::string input = Write("tap.txt", "0.3 tap 640 472\n2.0 tap 640 472\n");
  std::string dump = (dir / "tap.json").string();
  Outcome r = Nocta("--headless --scene Title --seconds 3 --input " + input + " --dump " + dump +
                    " --dump-at 1.5,2.9");
  ASSERT_EQ(r.code, 0) << r.err;
  Json d = ReadJson("tap.json");
  ASSERT_EQ(d["snapshots"].size(), 2u);
  EXPECT_EQ(d["snapshots"][0]["scene"], "Title");
  EXPECT_EQ(d["snapshots"][1]["scene"], "Stage1");
}

// Each snapshot is in the file as it is taken: a run stopped by an error
// leaves a whole document with the snapshots taken before it.
TEST_F(RunnerTest, ARunStoppedByAnErrorLeavesTheSnapshotsItTook) {
  std::string input = Write("in.txt", "0.9 press /Nowhere\n");
  std::string dump = (dir / "dump.json").string();
  Outcome r = Nocta("--headless --scene Stage1 --seconds 3 --seed 5 --input " + input + " --dump " +
                    dump + " --dump-at 0.25,0.5,2");
  EXPECT_EQ(r.code, 2) << r.err;
  Json d = ReadJson("dump.json");
  EXPECT_EQ(d["scene"], "Stage1");
  EXPECT_EQ(d["seed"], 5);
  ASSERT_EQ(d["snapshots"].size(), 2u);
  EXPECT_NEAR(d["snapshots"][1]["time"].get<double>(), 0.5, 0.02);
}

// The parsed dumps are compared whole, so any value that differs between two runs of one seed
// fails here. Both exit codes are asserted first, so a failed run is never compared.
TEST_F(RunnerTest, SeededRunsReplayExactly) {
  std::string a = (dir / "a.json").string(), b = (dir / "b.json").string();
  ASSERT_EQ(Nocta("--headless --scene Stage1 --frames 30 --seed 42 --dump " + a).code, 0);
  ASSERT_EQ(Nocta("--headless --scene Stage1 --frames 30 --seed 42 --dump " + b).code, 0);
  EXPECT_EQ(ReadJson("a.json"), ReadJson("b.json"));
}

TEST_F(RunnerTest, BadTimelinesExitTwoWithTheLine) {
  struct Case {
    std::string text;
    const char* mentions;
  };
  const Case cases[] = {
      {"0.5 call /GameMaster\n", ":1:"},
      {"# fine\nsoon call /GameMaster Continue\n", ":2:"},
      {"1 jump\n", "unknown command"},
      {"0.1 press /Nowhere\n", "no object at /Nowhere"},
      {"0.1 call /GameMaster NoSuchOperation\n", "NoSuchOperation"},
      {"0.1 call /GameMaster DispFin2Canvas many\n", "whole number"},
      {"0.1 call /GameMaster DispFin2Canvas 4294967299\n", "-2147483648 to 2147483647"},
      {"0.1 axis Horizontal\n", ":1:"},
      {"0.1 axis Horizontal 1e39\n", "expected: T axis NAME VALUE"},
      {"0.1 tap 1e300 5\n", "expected: T tap X Y"},
      {"0.1 axis \"pad leftx 1\n", "no closing quote"},
      {"0.1 key \"left\"shift\n", "expected a space after a quoted name"},
      // A press a player could not make: the button is not shown (its
      // object inactive, or its canvas hidden).
      {"0.1 press /UI/GameOver/Panels/Resume/Continue\n",
       ":1: /UI/GameOver/Panels/Resume/Continue is hidden or disabled"},
      {"0.1 press /UI/SafePanel/Panel/Confirm\n", "is hidden or disabled"},
      // A huge line is named, not repeated.
      {"0.1 " + std::string(1000000, 'x') + "\n", "unknown command \"xxx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    std::string input = Write("bad.txt", c.text);
    Outcome r = Nocta("--headless --scene Stage1 --frames 20 --input " + input);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err.substr(0, 1000);
    EXPECT_LT(r.err.size(), 500u);
  }
}

// A name with a space is written in quotes (the pad's and the mouse's
// axes), and a stick written beyond its range walks as the stick pushed
// all the way: the three walks end at the same place.
TEST_F(RunnerTest, QuotedAxisNamesAndSticksBeyondTheirRange) {
  const char* walks[] = {"axis Vertical 1", "axis Vertical 1000", "axis \"pad lefty\" 1"};
  std::vector<Json> ends;
  for (const char* walk : walks) {
    SCOPED_TRACE(walk);
    std::string input =
        Write("walk.txt", std::string("0.1 call /Intro _GameStart\n0.5 ") + walk + "  # forward\n");
    std::string dump = (dir / "walk.json").string();
    Outcome r = Nocta("--headless --scene Stage1 --seconds 2 --seed 3 --input " + input +
                      " --dump " + dump + " --dump-at 0.4,1.9");
    ASSERT_EQ(r.code, 0) << r.err;
    Json d = ReadJson("walk.json");
    const Json* before = FindObject(d["snapshots"][0], "/Player");
    const Json* after = FindObject(d["snapshots"][1], "/Player");
    ASSERT_TRUE(before && after);
    double dx = (*after)["position"][0].get<double>() - (*before)["position"][0].get<double>();
    double dz = (*after)["position"][2].get<double>() - (*before)["position"][2].get<double>();
    EXPECT_GT(std::hypot(dx, dz), 1.0);
    ends.push_back((*after)["position"]);
  }
  for (size_t i = 1; i < ends.size(); ++i)
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(ends[i][k].get<double>(), ends[0][k].get<double>(), 1e-4) << walks[i];
}

// Each bad command line or broken file ends in one message and its code,
// before a run that would be wasted.
TEST_F(RunnerTest, BrokenContentAndBadArgumentsExitCleanly) {
  std::string assets = (dir / "assets").string();
  Write(
      "assets/scenes/Broken.json",
      R"({"objects": [{"name": "A", "components": [{"type": "GameMaster", "lifecount": "three"}]}]})");
  Write("assets/scenes/Huge.json", R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})");
  Write("assets/scenes/Start.json",
        R"({"objects": [{"name": "Loader", "components": [{"type": "LoadingScene"}]}]})");
  std::string later = Write("later.txt", "0.1 call /Loader LoadNextScene Huge\n");
  fs::create_directories(dir / "folder");
  std::string folder = (dir / "folder").string();
  struct Case {
    std::string args;
    int code;
    std::vector<std::string> mentions;
  };
  const Case cases[] = {
      {"--assets " + assets + " --scene Broken", 1, {"Broken.json: /A: GameMaster.lifecount"}},
      {"--assets " + assets + " --scene Huge", 1, {"Huge.json: malformed JSON"}},
      // Broken content found by a load in the middle of the run.
      {"--assets " + assets + " --scene Start --input " + later, 1, {"Huge.json: malformed JSON"}},
      {"--scene NoSuchScene", 2, {"--scene: no scene \"NoSuchScene\"", "Stage1", "Title"}},
      {"--frames -3", 2, {"--frames"}},
      {"--bogus", 2, {"unknown option \"--bogus\""}},
      {"--render-scale 0.3", 2, {"--render-scale takes auto or a number from 0.5 to 1"}},
      {"--size 720by1280", 2, {"--size takes WIDTHxHEIGHT"}},
      {"--size 720x20", 2, {"--size takes WIDTHxHEIGHT"}},
      {"--seconds 1e300", 2, {"--seconds takes a number of seconds from 0 to 1000000"}},
      {"--input " + folder, 2, {folder, "not a regular file"}},
      {"--input /dev/zero", 2, {"/dev/zero: not a regular file"}},
      {"--input " + folder + "/missing.txt", 2, {"missing.txt: cannot be read"}},
      {"--dump " + folder, 2, {"--dump", "not a regular file"}},
      {"--dump " + folder + "/no/such/dump.json", 2, {"--dump", "cannot be written"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    Outcome r = Nocta("--headless --frames 30 " + c.args);
    EXPECT_EQ(r.code, c.code) << r.err;
    for (auto& m : c.mentions) EXPECT_NE(r.err.find(m), std::string::npos) << r.err;
  }
  EXPECT_FALSE(fs::exists(dir / "folder" / "no"));
}

// Headless, --size is the screen the interface lays out on: the pause
// button keeps its offset from the top-right corner in canvas units (70, 50
// at 0.5625 pixels a unit on a portrait 720x1280).
TEST_F(RunnerTest, SizeIsTheScreenOfAHeadlessRun) {
  std::string dump = (dir / "dump.json").string();
  Outcome r = Nocta("--headless --scene Stage1 --frames 3 --size 720x1280 --dump " + dump);
  ASSERT_EQ(r.code, 0) << r.err;
  Json d = ReadJson("dump.json");
  const Json* pause = FindObject(d["snapshots"][0], "/UI/Hud/PauseButton");
  ASSERT_NE(pause, nullptr);
  EXPECT_NEAR((*pause)["position"][0].get<double>(), 720 - 70 * 0.5625, 1e-3);
  EXPECT_NEAR((*pause)["position"][1].get<double>(), 1280 - 50 * 0.5625, 1e-3);
}

// The panel object is in the scene either way; the option only decides whether it is active.
TEST_F(RunnerTest, DebugShowsTheDeveloperPanelWithTheSafesCode) {
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    std::string dump = (dir / "debug.json").string();
    Outcome r = Nocta(std::string("--headless --scene Stage1 --seconds 1.5 --seed 3 ") +
                      (debug ? "--debug " : "") + "--dump " + dump);
    ASSERT_EQ(r.code, 0) << r.err;
    Json d = ReadJson("debug.json");
    const Json& last = d["snapshots"].back();
    const Json* panel = FindObject(last, "/UI/Debug");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ((*panel)["active"], debug);
    if (!debug) continue;
    const Json* code = FindComponent(FindObject(last, "/UI/Debug/Code"), "Text");
    const Json* gm = FindComponent(FindObject(last, "/GameMaster"), "GameMaster");
    ASSERT_NE(code, nullptr);
    ASSERT_NE(gm, nullptr);
    // The text is compared with the field in the same snapshot rather than with a fixed code, so
    // the test does not depend on what the seed yields.
    EXPECT_EQ((*code)["fields"]["text"], (*gm)["fields"]["secret_num_marge"]);
  }
}
