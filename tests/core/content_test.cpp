#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestComponents.h"

using namespace nocta;
using test::Recorder;

namespace {
namespace fs = std::filesystem;

// A throw-away assets folder with the files a test writes.
struct Assets {
  fs::path dir;
  Assets() {
    dir = fs::temp_directory_path() / ("nocta-content-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "prefabs");
  }
  ~Assets() { fs::remove_all(dir); }
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
};

struct ContentTest : ::testing::Test {
  Assets assets;
  std::unique_ptr<Engine> engine;
  void SetUp() override {
    test::RegisterTestTypes();
    EngineOptions o;
    o.assetsDir = assets.dir.string();
    engine = std::make_unique<Engine>(o);
  }
};

const char* kGood = R"({"objects": [
  {"name": "Root", "tag": "Player", "layer": 3, "position": [1, 2, 3], "rotation": [0, 90, 0],
   "components": [{"type": "Recorder", "speed": 2.5, "label": "hi", "other": "/Root/Child",
                   "numbers": [1, 2]}],
   "children": [{"name": "Child", "active": false,
                 "components": [{"type": "Quiet", "recorder": "/Root"}]}]}
]})";
}  // namespace

TEST_F(ContentTest, LoadsFieldsReferencesAndPlacement) {
  assets.Write("scenes/Good.json", kGood);
  engine->scenes().LoadNow("Good");
  Object* root = engine->world().Find("/Root");
  ASSERT_NE(root, nullptr);
  auto* r = root->GetComponent<Recorder>();
  EXPECT_EQ(r->speed, 2.5f);
  EXPECT_EQ(r->label, "hi");
  EXPECT_EQ(r->numbers, (std::vector<int>{1, 2}));
  EXPECT_EQ(r->other.get(), engine->world().Find("/Root/Child"));
  EXPECT_EQ(root->tag(), "Player");
  EXPECT_EQ(root->transform().position(), (Vec3{1, 2, 3}));
  Object* child = r->other.get();
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(child->GetComponent<test::Quiet>()->recorder.get(), r);
}

TEST_F(ContentTest, BrokenFilesNameFileObjectAndField) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::string> mentions;
  };
  const Case cases[] = {
      {"Malformed", R"({"objects": [ {"name": "A",, } ]})", {"Malformed.json", "malformed JSON"}},
      {"NoObjects", R"({"things": []})", {"NoObjects.json", "objects"}},
      {"UnknownComponent", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       {"UnknownComponent.json", "/A", "Nope"}},
      {"UnknownField", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Recorder", "sped": 1}]}]}]})",
       {"UnknownField.json", "/A/B", "Recorder.sped", "unknown field"}},
      {"WrongKind", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "speed": "fast"}]}]})",
       {"WrongKind.json", "/A", "Recorder.speed", "a number"}},
      {"WrongArrayItem", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "numbers": [1, "x"]}]}]})",
       {"/A", "Recorder.numbers", "whole number"}},
      {"DanglingRef", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "other": "/A/Missing"}]}]})",
       {"/A", "Recorder.other", "/A/Missing"}},
      {"RefWithoutComponent", R"({"objects": [{"name": "A", "components": [{"type": "Quiet", "recorder": "/A"}]}]})",
       {"/A", "Quiet.recorder", "Recorder"}},
      {"UnknownObjectKey", R"({"objects": [{"name": "A", "colour": 1}]})", {"/A", "colour"}},
      {"NoName", R"({"objects": [{"tag": "x"}]})", {"NoName.json", "name"}},
      {"BadLayer", R"({"objects": [{"name": "A", "layer": "Nowhere"}]})", {"/A", "layer"}},
      {"MissingPrefab", R"({"objects": [{"name": "A", "components": [{"type": "Spawner", "prefab": "Ghost"}]}]})",
       {"/A", "Spawner.prefab", "Ghost"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    assets.Write(std::string("scenes/") + c.name + ".json", c.text);
    try {
      engine->scenes().LoadNow(c.name);
      ADD_FAILURE() << "loaded a broken scene";
    } catch (const ContentError& e) {
      std::string what = e.what();
      for (auto& m : c.mentions) EXPECT_NE(what.find(m), std::string::npos) << what << " lacks " << m;
    }
  }
}

namespace {
class Spawner : public Component {
  NOCTA_COMPONENT(Spawner)
 public:
  PrefabRef prefab;
};
void Spawner::Describe(TypeBuilder<Spawner>& t) { t.field("prefab", &Spawner::prefab); }
const bool kSpawnerKnown = (TypeOf<Spawner>(), true);
}  // namespace

TEST_F(ContentTest, PrefabSpawnKeepsLocalPlacementAndCreatesAtOnce) {
  test::Journal().clear();
  assets.Write("prefabs/Thing.json", R"({"object": {"name": "Thing", "position": [0, 1, 0],
      "components": [{"type": "Recorder"}], "children": [{"name": "Part"}]}})");
  assets.Write("scenes/S.json", R"({"objects": [{"name": "Holder", "position": [10, 0, 0],
      "components": [{"type": "Spawner", "prefab": "Thing"}]}]})");
  engine->scenes().LoadNow("S");
  Object* holder = engine->world().Find("/Holder");
  const Prefab* p = holder->GetComponent<Spawner>()->prefab.prefab;
  ASSERT_NE(p, nullptr);
  Object* a = engine->content().Spawn(*p, holder);
  EXPECT_EQ(test::Journal().back(), "Thing:Enabled");
  Object* b = engine->content().Spawn(*p, holder);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->transform().position(), (Vec3{10, 1, 0}));
  EXPECT_EQ(holder->children().size(), 2u);
}

TEST_F(ContentTest, AsyncLoadReportsProgressAndReplacesAtFrameEnd) {
  assets.Write("scenes/A.json", R"({"objects": [{"name": "InA"}]})");
  assets.Write("scenes/B.json", R"({"objects": [{"name": "InB"}]})");
  engine->scenes().LoadNow("A");
  auto load = engine->scenes().LoadAsync("B");
  EXPECT_EQ(load->progress(), 0);
  engine->Frame(1.0f / 60);
  EXPECT_FALSE(load->isDone());
  EXPECT_GT(load->progress(), 0.5f);
  EXPECT_NE(engine->world().Find("/InA"), nullptr);
  engine->Frame(1.0f / 60);
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(engine->world().Find("/InA"), nullptr);
  EXPECT_NE(engine->world().Find("/InB"), nullptr);
  EXPECT_EQ(engine->scenes().activeSceneName(), "B");

  auto missing = engine->scenes().LoadAsync("../B");
  EXPECT_TRUE(missing->isDone());
  EXPECT_TRUE(missing->failed());
}
