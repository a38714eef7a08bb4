#include <filesystem>

#include "StageFixture.h"

using namespace nocta;

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(fs::path(NOCTA_ASSETS_DIR) / folder))
    if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct ShippedContent : ::testing::Test {
  std::unique_ptr<Engine> engine;
  void Fresh() {
    engine.reset();
    EngineOptions o;
    o.seed = 1;
    o.seeded = true;
    engine = std::make_unique<Engine>(o);
    RegisterGameTypes();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(1.0f / 60);
  }
};

// Broken content stops the game with a message; every shipped file must
// load and run.
TEST_F(ShippedContent, EverySceneLoadsAndRuns) {
  auto scenes = Names("scenes");
  EXPECT_NE(std::find(scenes.begin(), scenes.end(), "Title"), scenes.end());
  for (const std::string& name : scenes) {
    Fresh();
    EXPECT_NO_THROW({
      engine->scenes().LoadNow(name);
      Frames(90);
    }) << name;
    EXPECT_EQ(engine->scenes().activeSceneName(), name);
  }
}

TEST_F(ShippedContent, EveryPrefabSpawnsAndRuns) {
  auto prefabs = Names("prefabs");
  EXPECT_FALSE(prefabs.empty());
  for (const std::string& name : prefabs) {
    Fresh();
    EXPECT_NO_THROW({
      Object* holder = engine->world().CreateObject("Holder");
      Object* spawned = engine->content().Spawn(engine->content().GetPrefab(name), holder);
      EXPECT_NE(spawned, nullptr);
      Frames(30);
    }) << name;
  }
}

}  // namespace
