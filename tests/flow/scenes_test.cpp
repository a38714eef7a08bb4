#include <filesystem>

#include "StageFixture.h"

using namespace nocta;

namespace {

namespace fs = std::filesystem;

// The content names of the JSON files in an asset folder and every folder
// below it, as files name them ("house/rooms/Study").
std::vector<std::string> Names(const std::string& folder) {
  fs::path root = fs::path(ProcessAssets().dir) / folder;
  std::vector<std::string> names;
  for (auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file() && e.path().extension() == ".json")
      names.push_back(fs::relative(e.path(), root).replace_extension().generic_string());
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

// Every prefab on its own, those in subfolders too: a part of the house
// that only other prefabs or a scene's nested keys instance is checked by
// itself as well as inside them.
TEST_F(ShippedContent, EveryPrefabSpawnsAndRuns) {
  auto prefabs = Names("prefabs");
  for (const char* some : {"Hunter", "house/House", "house/rooms/Study", "ui/SafePanel"})
    EXPECT_NE(std::find(prefabs.begin(), prefabs.end(), some), prefabs.end()) << some;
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
