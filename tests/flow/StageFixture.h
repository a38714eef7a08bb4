#pragma once
// Loads the shipped stage scene headless and steps it on engine time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/GameTypes.h"
#include "game/enemy/EnemyMove.h"
#include "game/flow/GameMaster.h"
#include "game/flow/SaveManager.h"
#include "game/flow/SoundMaster.h"
#include "game/services/ReleaseSettings.h"
#include "tests/flow/ScriptedNetwork.h"

namespace nocta::test {

struct StageFixture : ::testing::Test {
  // Online, with adverts to give, unless a test says otherwise before the
  // stage's first frame (when the advert component asks for its video).
  ScriptedNetwork network;
  std::unique_ptr<Engine> engine;
  // Start() runs the stage as `nocta --debug` does.
  bool debugRun = false;
  // The font texts are measured with from the scene's first frame (the
  // UI's estimate when null).
  const GlyphMetrics* font = nullptr;
  // The system's locale the next Start() gives the engine.
  std::string systemLocale = "ja";
  // A release the next Start() provides, as the runner does (the built-in
  // defaults when null).
  ReleaseSettings* release = nullptr;

  void SetUp() override { Start(1); }

  // The stage opens with the intro chat, which takes every touch until it
  // is closed; tests of play start without it unless they ask for it.
  void Start(uint64_t seed, const std::string& scene = "Stage1", bool withIntro = false) {
    engine.reset();
    EngineOptions o;
    o.seed = seed;
    o.seeded = true;
    engine = std::make_unique<Engine>(o);
    network.ProvideTo(*engine);
    if (release) engine->world().services().Provide(release);
    engine->runState().debug = debugRun;
    engine->ui().SetFont(font);
    engine->texts().SetSystemLanguage(systemLocale);
    RegisterGameTypes();
    engine->scenes().LoadNow(scene);
    if (Object* intro = engine->world().Find("/Intro"); intro && !withIntro)
      intro->SetActive(false);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(1.0f / 60);
  }
  // Runs frames until `s` more seconds of engine time have passed.
  void Seconds(double s) {
    double until = engine->time().time + s - 1e-6;
    while (engine->time().time < until) engine->Frame(1.0f / 60);
  }
  Object* Find(const std::string& path) {
    Object* o = engine->world().Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  GameMaster& gm() { return *GameMaster::instance(); }
  AudioSource& Source(const std::string& name) {
    return *Find("/SoundMaster/" + name)->GetComponent<AudioSource>();
  }
  int Hunters() {
    int n = 0;
    engine->world().ForEachObject([&](Object& o) {
      if (!o.isDestroyed() && o.GetComponent<EnemyMove>()) ++n;
    });
    return n;
  }
  double Now() const { return engine->time().time; }
  // The plays on one of the sound master's sources ("Effects", "Music")
  // since the log was last taken; taking it empties it for every source.
  std::vector<Playback> TakePlays(const std::string& source) {
    std::vector<Playback> out;
    for (auto& p : engine->audio().TakePlaybacks())
      if (p.source == "/SoundMaster/" + source) out.push_back(p);
    return out;
  }
  bool PanelShown(int i) { return gm().continueG[i]->activeSelf(); }
  std::string FinText() { return Find("/UI/GameOver/Title")->GetComponent<Text>()->text(); }
};

}  // namespace nocta::test
