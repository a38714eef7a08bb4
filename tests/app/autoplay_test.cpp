// The bot plays the stage through the player's controls from the intro to
// the ending: the puzzle chain as a player walks it (a diary onto the
// shelf, the rabbit's code, the safe, the key, the front door), in a house
// without its hunter so that the chain alone is what is tested, and with
// it, capture and resume included.
#include <gtest/gtest.h>

#include "app/autoplay/Autoplay.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/GameTypes.h"
#include "game/flow/GameMaster.h"
#include "game/flow/SaveManager.h"
#include "tests/flow/ScriptedNetwork.h"

using namespace nocta;

namespace {
// The bot's hands act in the frame's input step, as the runner puts them.
struct BotPlatform : Platform {
  Autoplay* bot = nullptr;
  Engine* engine = nullptr;
  void PollInput(Input&) override { bot->Frame(engine->time().unscaledDeltaTime); }
  void Render() override {}
};

struct Outcome {
  bool escaped;
  double seconds;
  std::string scene;
};

Outcome Play(uint64_t seed, bool withHunter) {
  EngineOptions o;
  o.seed = seed;
  o.seeded = true;
  Engine engine(o);
  Log::Force(getenv("BOTLOG") != nullptr);
  RegisterGameTypes();
  engine.scenes().LoadNow("Stage1");
  if (!withHunter) GameMaster::instance()->Enemys.clear();  // before the run spawns it
  Autoplay bot(engine, seed);
  BotPlatform platform;
  platform.bot = &bot;
  platform.engine = &engine;
  engine.SetPlatform(&platform);
  // Within the hour of game time the bot is given in play.
  for (int frame = 0; frame < 60 * 3600 && !bot.finished(); ++frame) engine.Frame(1.0f / 60);
  engine.SetPlatform(nullptr);
  return {bot.escaped(), bot.playSeconds(), engine.scenes().activeSceneName()};
}
}  // namespace

TEST(Autoplay, WalksThePuzzleChainToTheEnding) {
  for (uint64_t seed : {1, 2, 3}) {
    Outcome r = Play(seed, false);
    EXPECT_TRUE(r.escaped) << "seed " << seed << " after " << r.seconds << " s";
    EXPECT_EQ(r.scene, "Ending") << "seed " << seed;
    EXPECT_EQ(SaveManager::CONTINUE_COUNT, 0);
  }
}

TEST(Autoplay, EscapesPastTheHunter) {
  for (uint64_t seed : {4, 7}) {
    Outcome r = Play(seed, true);
    EXPECT_TRUE(r.escaped) << "seed " << seed << " after " << r.seconds << " s";
    EXPECT_EQ(r.scene, "Ending") << "seed " << seed;
  }
}

// Caught on the last life, the bot watches the video to its end, closes it
// and plays on with three fresh lives; with no video to give, it declines
// the offer and starts a new run from the title.
TEST(Autoplay, OnTheLastLifeWatchesTheVideoOrGivesUp) {
  for (bool videos : {true, false}) {
    SCOPED_TRACE(videos ? "videos" : "no videos");
    nocta::test::ScriptedNetwork network;
    network.video.failLoads = !videos;
    EngineOptions o;
    o.seed = 5;
    o.seeded = true;
    Engine engine(o);
    network.ProvideTo(engine);
    RegisterGameTypes();
    engine.scenes().LoadNow("Stage1");
    GameMaster::instance()->Enemys.clear();
    engine.world().Find("/Intro")->SetActive(false);  // read and closed
    Log::Force(getenv("BOTLOG") != nullptr);
    Autoplay bot(engine, 5);
    BotPlatform platform;
    platform.bot = &bot;
    platform.engine = &engine;
    engine.SetPlatform(&platform);
    auto run = [&](double seconds, auto done) {
      for (int f = 0; f < seconds * 60 && !done(); ++f) engine.Frame(1.0f / 60);
      return done();
    };
    bool sawVideo = false;
    for (int capture = 0; capture < 3; ++capture) {
      GameMaster& gm = *GameMaster::instance();
      gm.fin = true;
      gm.DispFinCanvas();
      bool over = run(20, [&] {
        sawVideo |= network.video.isShowing();
        return !GameMaster::instance() || !GameMaster::instance()->fin;
      });
      ASSERT_TRUE(over) << "capture " << capture;
    }
    EXPECT_EQ(sawVideo, videos);
    if (videos) {
      EXPECT_EQ(GameMaster::instance()->lifecount, 3);
      EXPECT_EQ(SaveManager::CONTINUE_COUNT, 3);
      EXPECT_FALSE(network.video.isShowing());
    } else {
      EXPECT_TRUE(run(10,
                      [&] {
                        return engine.scenes().activeSceneName() == "Stage1" &&
                               GameMaster::instance() && GameMaster::instance()->lifecount == 3;
                      }))
          << "a new run; now in " << engine.scenes().activeSceneName();
    }
    engine.SetPlatform(nullptr);
  }
}
