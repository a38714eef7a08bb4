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
