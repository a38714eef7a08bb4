/*
 * Loads scenes and prefabs from JSON files and checks either the objects they give or the message
 * of the ContentError they raise. A test writes its files into a temporary assets folder, then has
 * the engine load a scene by name, at once with LoadNow or over several frames with LoadAsync.
 * Component types have to be known before a file names them: the fixture registers the shared and
 * game types, while Kinds and Spawner are set up here by constants initialised before the tests
 * run. Most error cases are tables of file text and the words its message must contain.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "TestComponents.h"
#include "engine/core/Call.h"
#include "game/GameTypes.h"

using namespace nocta;
using test::Recorder;

namespace {
namespace fs = std::filesystem;

// A throw-away assets folder with the files a test writes.
struct Assets {
  // Must stay above dir, which is initialised from it: members are built in the order they are
  // declared.
  test::TempDir temp;
  fs::path dir = temp.path();
  Assets() {
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "prefabs");
  }
  // Takes a path relative to the assets folder and makes its parent folders, so
  // "prefabs/house/Door.json" needs no setup. Writing the same path again replaces the file.
  void Write(const std::string& rel, const std::string& text) {
    fs::create_directories((dir / rel).parent_path());
    // The stream is a temporary, closed at the end of this statement, so a load on the next line
    // finds the whole text on disk.
    std::ofstream(dir / rel) << text;
  }
};

// The assets are declared before the engine, so the folder is there before the engine is made and
// is let go after it.
struct ContentTest : ::testing::Test {
  Assets assets;
  std::unique_ptr<Engine> engine;
  // Runs before each test in the same process, so both registrations have to bear being repeated.
  void SetUp() override {
    test::RegisterTestTypes();
    RegisterGameTypes();
    EngineOptions o;
    o.assetsDir = assets.dir.string();
    engine = std::make_unique<Engine>(o);
  }
};

// The references run both ways: Root names a child written after it, and the child names its
// parent. Neither could be resolved by reading the objects once from top to bottom and looking up
// each path on the spot.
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
  // The child is inactive, yet both the reference and Find reach it.
  EXPECT_EQ(r->other.get(), engine->world().Find("/Root/Child"));
  EXPECT_EQ(root->tag(), "Player");
  EXPECT_EQ(root->transform().position(), (Vec3{1, 2, 3}));
  Object* child = r->other.get();
  EXPECT_FALSE(child->activeInHierarchy());
  // The file gives the path of an object, but the field holds a Recorder, so loading picks that
  // component from the object named.
  EXPECT_EQ(child->GetComponent<test::Quiet>()->recorder.get(), r);
}

namespace {
// Fields of every number kind, an enumeration and a stored call.
enum class Mood { Calm, Angry };
}  // namespace
// The unnamed namespace is closed before this line and reopened after it, so the macro expands at
// global scope. The names are listed in the order of the enumerators.
NOCTA_NAMED_ENUM(Mood, "calm", "angry")
namespace {
// Its number fields differ in width and sign so that the range checks can be tried on each: a
// value that fits big may be too large for whole, and small takes nothing below 0.
class Kinds : public Component {
  NOCTA_COMPONENT(Kinds)
 public:
  int whole = 0;
  int64_t big = 0;
  uint8_t small = 0;
  Mood mood = Mood::Calm;
  Color tint, hexTint;
  std::array<float, 2> pair{};
  std::vector<Binding> onPress;
};
// The strings are the keys a scene file uses, and they come back in messages as "Kinds.whole". A
// key that is not described here is refused as an unknown field.
void Kinds::Describe(TypeBuilder<Kinds>& t) {
  t.field("whole", &Kinds::whole)
      .field("big", &Kinds::big)
      .field("small", &Kinds::small)
      .field("mood", &Kinds::mood)
      .field("tint", &Kinds::tint)
      .field("hexTint", &Kinds::hexTint)
      .field("pair", &Kinds::pair)
      .field("onPress", &Kinds::onPress);
}
// The comma expression calls TypeOf for its effect and discards the result. The constant is there
// to give the call a place at namespace scope, where it runs during static initialisation, before
// any SetUp.
const bool kKindsKnown = (TypeOf<Kinds>(), true);

// Pastes the text between the brackets unchecked, so a case can pass broken JSON through it.
// Several objects need their own commas.
std::string SceneText(const std::string& objects) { return R"({"objects": [)" + objects + "]}"; }
// The fields are written without braces, as in "whole": 1. The Recorder on the same object gives
// stored calls aimed at /A a Poke to find.
std::string WithKinds(const std::string& fields) {
  return SceneText(R"({"name": "A", "components": [{"type": "Recorder"}, {"type": "Kinds", )" +
                   fields + "}]}");
}
// Nested(2) gives N, then N, then Leaf. Each object costs two levels of JSON, its own braces and
// the children array, so a depth of 3000 makes over 6000 levels.
std::string Nested(int depth) {
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += R"({"name": "N", "children": [)";
    close += "]}";
  }
  return SceneText(open + R"({"name": "Leaf"})" + close);
}
}  // namespace

TEST_F(ContentTest, BrokenFilesNameFileObjectAndField) {
  struct Case {
    // Also the file name of the scene, so it has to be unique in the table and usable as a file
    // name.
    const char* name;
    std::string text;
    // Each of these must occur somewhere in the message; their order is not checked.
    std::vector<std::string> mentions;
  };
  // Far longer than the 500 characters a message may have, so a message that repeats it whole
  // fails the length check below.
  const std::string huge(100000, 'x');
  // The wrapping cases use numbers that would turn into plausible values if cut to 32 bits:
  // 4294967299 is 2^32 + 3 and would become 3, while 4294967296 would become 0, which is a valid
  // layer and the mood "calm". A check made after the conversion would let them through.
  const Case cases[] = {
      {"Malformed", R"({"objects": [ {"name": "A",, } ]})", {"Malformed.json", "malformed JSON"}},
      {"NoObjects", R"({"things": []})", {"NoObjects.json", "objects"}},
      {"UnknownComponent",
       SceneText(R"({"name": "A", "components": [{"type": "Nope"}]})"),
       {"UnknownComponent.json", "/A", "Nope"}},
      {"UnknownField",
       SceneText(
           R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Recorder", "sped": 1}]}]})"),
       {"UnknownField.json", "/A/B", "Recorder.sped", "unknown field"}},
      {"WrongKind",
       SceneText(R"({"name": "A", "components": [{"type": "Recorder", "speed": "fast"}]})"),
       {"WrongKind.json", "/A", "Recorder.speed", "a number"}},
      {"WrongArrayItem",
       SceneText(R"({"name": "A", "components": [{"type": "Recorder", "numbers": [1, "x"]}]})"),
       {"/A", "Recorder.numbers", "whole number"}},
      {"DanglingRef",
       SceneText(R"({"name": "A", "components": [{"type": "Recorder", "other": "/A/Missing"}]})"),
       {"/A", "Recorder.other", "/A/Missing"}},
      {"RefWithoutComponent",
       SceneText(R"({"name": "A", "components": [{"type": "Quiet", "recorder": "/A"}]})"),
       {"/A", "Quiet.recorder", "Recorder"}},
      {"UnknownObjectKey", SceneText(R"({"name": "A", "colour": 1})"), {"/A", "colour"}},
      {"NoName", SceneText(R"({"tag": "x"})"), {"NoName.json", "name"}},
      {"BadLayer", SceneText(R"({"name": "A", "layer": "Nowhere"})"), {"/A: layer"}},
      {"LayerWraps", SceneText(R"({"name": "A", "layer": 4294967296})"), {"/A: layer", "0 ... 31"}},
      {"MissingPrefab",
       SceneText(R"({"name": "A", "components": [{"type": "Spawner", "prefab": "Ghost"}]})"),
       {"/A", "Spawner.prefab", "Ghost"}},
      // Numbers beyond their field's range are refused, never wrapped.
      {"BeyondDouble",
       SceneText(R"({"name": "A", "position": [1e400, 0, 0]})"),
       {"BeyondDouble.json", "malformed JSON", "number overflow"}},
      {"BeyondFloat",
       SceneText(R"({"name": "A", "position": [0, 1e39, 0]})"),
       {"/A: position", "out of range"}},
      {"BeyondFloatColour",
       WithKinds(R"("tint": [1, 1, -4e38])"),
       {"/A: Kinds.tint", "out of range"}},
      // A field inside a settings group or a list is named itself.
      {"DoorKitField",
       SceneText(
           R"({"name": "A", "components": [{"type": "DoorScript", "controls": {"openingSpeed": "fast"}}]})"),
       {"/A: DoorScript.controls.openingSpeed: expected a number"}},
      {"DoorKitUnknownField",
       SceneText(
           R"({"name": "A", "components": [{"type": "DoorScript", "doorSounds": {"vol\nume": 1}}]})"),
       {"/A: DoorScript.doorSounds: unknown record field \"vol\\nume\""}},
      {"FilterField",
       SceneText(
           R"({"name": "A", "components": [{"type": "WaterColorFilter", "paperDataset": [{}, {"paperPower": "x"}]}]})"),
       {"/A: WaterColorFilter.paperDataset[1].paperPower: expected a number"}},
      // An agent's size and speeds are bounded: a huge one stalls the crowd.
      {"HugeAgent",
       SceneText(R"({"name": "A", "components": [{"type": "NavAgent", "radius": 1e6}]})"),
       {"/A: NavAgent.radius", "from 0.01 to 5, got 1000000"}},
      {"NegativeAgentSpeed",
       SceneText(R"({"name": "A", "components": [{"type": "NavAgent", "speed": -1}]})"),
       {"/A: NavAgent.speed", "from 0 to 50"}},
      {"IntWraps",
       WithKinds(R"("whole": 4294967299)"),
       {"/A: Kinds.whole", "-2147483648 to 2147483647"}},
      {"IntFromInt64", WithKinds(R"("whole": 9223372036854775806)"), {"Kinds.whole", "2147483647"}},
      {"Int64FromUnsigned",
       WithKinds(R"("big": 18446744073709551615)"),
       {"Kinds.big", "9223372036854775807"}},
      {"ByteNegative", WithKinds(R"("small": -1)"), {"Kinds.small", "0 to 255"}},
      {"EnumBeyondNames", WithKinds(R"("mood": 99)"), {"Kinds.mood", "\"calm\", \"angry\""}},
      {"EnumWraps", WithKinds(R"("mood": 4294967296)"), {"Kinds.mood"}},
      {"EnumUnknownName", WithKinds(R"("mood": "sad")"), {"Kinds.mood", "sad"}},
      {"ArrayItem", WithKinds(R"("pair": [1, "x"])"), {"/A: Kinds.pair", "a number"}},
      // Stored calls are checked against the operation when loaded.
      {"BindingWithoutTarget",
       WithKinds(R"("onPress": [{"target": null, "call": "Poke"}])"),
       {"Kinds.onPress", "needs a target"}},
      {"BindingWithoutCall",
       WithKinds(R"("onPress": [{"target": "/A"}])"),
       {"Kinds.onPress", "expected a binding"}},
      {"BindingArgument",
       WithKinds(R"("onPress": [{"target": "/A", "call": "Poke", "args": ["many"]}])"),
       {"/A: Kinds.onPress", "whole number", "many"}},
      {"BindingArity",
       WithKinds(R"("onPress": [{"target": "/A", "call": "Poke"}])"),
       {"Kinds.onPress", "takes 1 argument"}},
      {"BindingUnknownOperation",
       WithKinds(R"("onPress": [{"target": "/A", "call": "Kick"}])"),
       {"Kinds.onPress", "Kick"}},
      // Nesting is refused at a stated depth, before anything walks it.
      {"DeepChildren", Nested(3000), {"DeepChildren.json", "nested more than 256"}},
      // 256 levels are read (the number's own array is the 5th level) ...
      {"DeepestValue",
       WithKinds(R"("whole": )" + std::string(252, '[') + std::string(252, ']')),
       {"/A: Kinds.whole", "expected a whole number"}},
      {"TooDeepValue",
       WithKinds(R"("whole": )" + std::string(253, '[') + std::string(253, ']')),
       {"TooDeepValue.json", "nested more than 256"}},
      {"DeepValue",
       WithKinds(R"("whole": )" + std::string(1000000, '[') + std::string(1000000, ']')),
       {"DeepValue.json", "nested more than 256"}},
      // Input repeated in a message is cut short.
      {"HugeWrongKind",
       SceneText(R"({"name": "A", "components": [{"type": "Recorder", "speed": ")" + huge +
                 R"("}]})"),
       {"Recorder.speed", "xxx..."}},
      {"HugeKey",
       SceneText(R"({"name": "A", ")" + huge + R"(": 1})"),
       {"/A", "unknown object key"}},
      {"HugeName",
       SceneText(R"({"name": ")" + huge + R"(", "children": [{"name": "B", "layer": -1}]})"),
       {"x...x", "/B: layer"}},
      {"HugeLiteral",
       SceneText(R"({"name": "A", "position": [)" + huge + "]})"),
       {"malformed JSON"}},
      {"PaddedWithSpaces",
       SceneText(R"({"name": "A", "tag": 5)" + std::string(1000000, ' ') + "?}"),
       {"PaddedWithSpaces.json", "malformed JSON"}},
  };
  // One engine loads all the cases in turn, so a failed load must also leave it fit for the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    assets.Write(std::string("scenes/") + c.name + ".json", c.text);
    try {
      engine->scenes().LoadNow(c.name);
      // Records a failure without leaving the loop, so the remaining cases still run. An exception
      // of another type is not caught here and would end the whole test.
      ADD_FAILURE() << "loaded a broken scene";
    } catch (const ContentError& e) {
      std::string what = e.what();
      for (auto& m : c.mentions)
        EXPECT_NE(what.find(m), std::string::npos) << what << " lacks " << m;
      // Keeps messages short whatever the input. The failure output is cut as well, or a broken
      // limit would print a message of 100000 characters or more.
      EXPECT_LT(what.size(), 500u) << what.substr(0, 1000);
    }
  }
}

// A stored call converts its arguments when loaded and keeps object
// arguments as weak references.
TEST_F(ContentTest, BindingsCallWithTheArgumentsReadAtLoad) {
  // The two calls name the same operation, once bare and once with its component type in front.
  assets.Write("scenes/B.json",
               WithKinds(R"("tint": [1, 0.5, 0], "hexTint": "#ff8000", "pair": [1.5, -2],
      "onPress": [{"target": "/A", "call": "Poke", "args": [2]},
      {"target": "/A", "call": "Recorder.Poke", "args": [5]}])"));
  engine->scenes().LoadNow("B");
  Object* a = engine->world().Find("/A");
  auto& kinds = *a->GetComponent<Kinds>();
  // Colours without alpha are opaque.
  EXPECT_EQ(kinds.tint.a, 1);
  EXPECT_EQ(kinds.hexTint.a, 1);
  // The green byte of #ff8000 is 0x80, which is 128 of 255.
  EXPECT_FLOAT_EQ(kinds.hexTint.g, 128 / 255.0f);
  EXPECT_EQ(kinds.pair, (std::array<float, 2>{1.5f, -2}));
  // A binding made in code resolves on its first press; one naming nothing
  // only says so.
  Binding made{a, "Poke", {Json(3)}}, unknown{a, "Kick", {}};
  // Poke adds its argument to the count: 3 from this call and nothing from the unknown one.
  made.Invoke();
  unknown.Invoke();
  EXPECT_EQ(a->GetComponent<Recorder>()->pokes, 3);
  ASSERT_EQ(kinds.onPress.size(), 2u);
  for (auto& b : kinds.onPress) b.Invoke();
  // A second round shows that a call can be pressed repeatedly with the same arguments: 3 + 2 * (2
  // + 5) = 17.
  for (auto& b : kinds.onPress) b.Invoke();
  EXPECT_EQ(a->GetComponent<Recorder>()->pokes, 17);
  // Compared after the calls have run, so resolving a target must not change what is written back,
  // and the arguments must still be there.
  EXPECT_EQ(Codec<Binding>::Write(kinds.onPress[0]),
            Json::parse(R"({"target": "/A", "call": "Poke", "args": [2]})"));
  // A copy, because destroying the object takes its Kinds component and the onPress list with it.
  // From then on neither kinds nor a may be used.
  Binding kept = kinds.onPress[0];
  engine->world().DestroyImmediate(a);
  kept.Invoke();  // the target is gone: nothing happens
}

namespace {
// Holds a prefab named by a scene or by another prefab, which lets the tests reach a loaded Prefab
// and pass it to Spawn.
class Spawner : public Component {
  NOCTA_COMPONENT(Spawner)
 public:
  PrefabRef prefab;
};
void Spawner::Describe(TypeBuilder<Spawner>& t) { t.field("prefab", &Spawner::prefab); }
// Static initialisation comes before every test, which is why the table of broken files further up
// can already use Spawner.
const bool kSpawnerKnown = (TypeOf<Spawner>(), true);
}  // namespace

TEST_F(ContentTest, PrefabSpawnKeepsLocalPlacementAndCreatesAtOnce) {
  // The journal is shared by the tests in this process, so earlier entries are dropped before its
  // last one is read.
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
  // No frame has run since Spawn, so the component must have been enabled within the call itself.
  EXPECT_EQ(test::Journal().back(), "Thing:Enabled");
  Object* b = engine->content().Spawn(*p, holder);
  EXPECT_NE(a, b);
  // The prefab's own position (0, 1, 0) is kept as local to the holder at (10, 0, 0), which gives
  // (10, 1, 0) in the world.
  EXPECT_EQ(a->transform().position(), (Vec3{10, 1, 0}));
  EXPECT_EQ(holder->children().size(), 2u);
}

// A load reads the file at the end of the frame it is asked in, builds in
// batches over the next frames, runs the steps subsystems add, and replaces
// the scene at the end of the frame after it is ready.
TEST_F(ContentTest, AsyncLoadGoesInStepsWithRealProgress) {
  // Nine children, C0 to C8, under InB make ten objects with a Recorder each: 20 things to build,
  // 4 to a batch.
  std::string children;
  for (int i = 0; i < 9; ++i)
    children += std::string(i ? ", " : "") + R"({"name": "C)" + std::to_string(i) +
                R"(", "components": [{"type": "Recorder"}]})";
  assets.Write("scenes/A.json", R"({"objects": [{"name": "InA"}]})");
  assets.Write("scenes/B.json", SceneText(R"({"name": "InB", "components": [{"type": "Recorder"}],
      "children": [)" + children + "]}"));
  auto& scenes = engine->scenes();
  scenes.LoadNow("A");
  scenes.buildBudget = 4;  // 10 objects and 10 components: 5 batches
  std::vector<std::string> seen;
  int calls = 0;
  // Added first, so it runs first in spite of its name. The number is its weight in the progress,
  // not its place. It returns false on its first call and true on the next, and so takes two
  // frames.
  int second = scenes.AddLoadStep("second", 3, [&](LoadStepContext& c) {
    c.progress = 0.5f;
    return !c.first;
  });
  // Notes what a step can see: the scene's name, whether this is its first call, the new roots
  // with their children, and whether the old scene is still in the world. It finishes on every
  // second call. The counter runs on from one load to the next, so each load must make an even
  // number of calls.
  int id = scenes.AddLoadStep("test", 2, [&](LoadStepContext& c) {
    seen.push_back(c.sceneName + (c.first ? " first " : " again ") +
                   std::to_string(c.roots.size()) + " " +
                   std::to_string(c.roots.empty() ? 0 : c.roots[0]->children().size()) +
                   (engine->world().Find("/InA") ? " old" : " new"));
    c.progress = 0.5f;
    return ++calls % 2 == 0;
  });
  auto load = scenes.LoadAsync("B");
  // Asking for the load does no work yet; the file is read in the first frame below.
  EXPECT_EQ(load->progress(), 0);
  std::vector<float> progress;
  // The limit of 20 keeps a load that never finishes from hanging the test.
  while (!load->isDone() && progress.size() < 20) {
    engine->Frame(1.0f / 60);
    progress.push_back(load->progress());
    if (!load->isDone()) {
      // The old scene has to stay whole until the new one replaces it.
      EXPECT_NE(engine->world().Find("/InA"), nullptr);
    }
  }
  // Read (1 of 10), five batches of building (weight 4), then each step
  // (weights 3 and 2) half done and done: ready at 0.9; replaced at the end
  // of the next frame.
  ASSERT_EQ(progress.size(), 11u);
  for (size_t i = 1; i < 6; ++i) EXPECT_GT(progress[i], progress[i - 1]) << i;
  // Running totals of weight out of 1 + 4 + 3 + 2 = 10. Ready counts as 0.9, so each unit is worth
  // 0.09: after the building, 5 units make 0.45, and half of the step of weight 3 makes 6.5 units,
  // 0.585.
  const float want[] = {1, 5, 6.5f, 8, 9, 10};
  // The first value is checked against frame 0 and the other five against frames 5 to 9. Frames 1
  // to 4 are partway through building, where only the rise is checked.
  for (size_t i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(progress[i ? i + 4 : 0], 0.09f * want[i]) << i;
  EXPECT_EQ(progress[9], 0.9f);
  EXPECT_EQ(progress[10], 1);
  // Both calls see the complete new tree, one root with nine children, while the old scene is
  // still in place.
  EXPECT_EQ(seen, (std::vector<std::string>{"B first 1 9 old", "B again 1 9 old"}));
  EXPECT_EQ(engine->world().Find("/InA"), nullptr);
  ASSERT_NE(engine->world().Find("/InB/C8"), nullptr);
  // The scene was replaced at the end of the last frame, so its components have not had an update
  // yet.
  EXPECT_EQ(engine->world().Find("/InB/C8")->GetComponent<Recorder>()->updates, 0);
  EXPECT_EQ(scenes.activeSceneName(), "B");

  // LoadNow runs every step at once; a removed step no longer runs.
  scenes.LoadNow("A");
  // Loading A at once called the step twice more, until it returned true: 2 + 2 = 4.
  EXPECT_EQ(seen.size(), 4u);
  scenes.RemoveLoadStep(id);
  scenes.RemoveLoadStep(second);
  scenes.LoadNow("B");
  EXPECT_EQ(seen.size(), 4u);

  // The file does exist, so the load fails because of the name that leaves scenes/, not because
  // nothing is there. The failure shows in the returned load at once, with no exception.
  assets.Write("Outside.json", R"({"objects": []})");
  auto missing = scenes.LoadAsync("../Outside");
  EXPECT_TRUE(missing->isDone());
  EXPECT_TRUE(missing->failed());
}

// Broken content found by a load in the middle of the game stops the game
// with the file's message, leaving no load behind.
TEST_F(ContentTest, BrokenSceneLoadedMidGameStopsWithItsMessage) {
  assets.Write("scenes/A.json", R"({"objects": [{"name": "InA"}]})");
  assets.Write("scenes/Huge.json", SceneText(R"({"name": "A", "position": [1e400, 0, 0]})"));
  engine->scenes().LoadNow("A");
  // Returns without an error, since the file is not read until the frame below. The exception
  // therefore comes out of Frame.
  engine->scenes().LoadAsync("Huge");
  try {
    engine->Frame(1.0f / 60);
    ADD_FAILURE() << "loaded a broken scene";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("Huge.json: malformed JSON"), std::string::npos)
        << e.what();
  }
  EXPECT_FALSE(engine->scenes().loading());
  EXPECT_EQ(engine->scenes().activeSceneName(), "A");
}

// A door prefab in a subfolder, instanced twice in a room prefab that the
// scene instances: overrides, added components and children, and references
// read against the file they are written in.
TEST_F(ContentTest, PrefabInstancesOverrideTheirPrefabAndKeepItsReferences) {
  // Inside the file, paths start at the prefab's own object under its own name, so these
  // references say /Door whatever an instance is called.
  assets.Write("prefabs/house/Door.json", R"({"object": {"name": "Door", "tag": "Door", "layer": 17,
      "position": [0, 0, 1],
      "components": [{"type": "Recorder", "speed": 3, "label": "door", "other": "/Door/Knob"}],
      "children": [{"name": "Knob", "components": [{"type": "Quiet", "recorder": "/Door"}]}]}})");
  // Front replaces a single field of the door's Recorder, and Back replaces none, so the two show
  // which values come from which file.
  assets.Write("prefabs/house/Room.json", R"({"object": {"name": "Room", "children": [
      {"prefab": "house/Door", "name": "Front", "position": [2, 0, 0],
       "components": [{"type": "Recorder", "other": "/Room/Back"}]},
      {"prefab": "house/Door", "name": "Back", "active": false}]}})");
  // Library is an instance that holds instances. LibraryDoor uses the door prefab directly and
  // both overrides its Recorder and adds a Quiet.
  assets.Write("scenes/S.json", R"({"objects": [{"name": "House", "children": [
      {"prefab": "house/Room", "name": "Library", "position": [10, 0, 0],
       "components": [{"type": "Spawner", "prefab": "house/Door"}],
       "children": [{"name": "Shelf"}]},
      {"prefab": "house/Door", "name": "LibraryDoor", "tag": "Exit", "layer": 3, "scale": [2, 2, 2],
       "components": [{"type": "Recorder", "label": "library", "enabled": false},
                      {"type": "Quiet", "recorder": "/House/Library/Front"}],
       "children": [{"name": "Sign"}]}]}]})");
  engine->scenes().LoadNow("S");
  // Reports a missing path but still returns null, so a caller that can't go on without the object
  // asserts it first.
  auto find = [&](const char* path) {
    Object* o = engine->world().Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  };

  Object* door = find("/House/LibraryDoor");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->tag(), "Exit");
  EXPECT_EQ(door->layer(), 3);
  EXPECT_EQ(door->transform().localPosition(), (Vec3{0, 0, 1}));  // the prefab's, not overridden
  EXPECT_EQ(door->transform().localScale(), (Vec3{2, 2, 2}));
  ASSERT_EQ(door->components().size(), 2u);  // the Recorder overridden, not added twice
  auto* rec = door->GetComponent<Recorder>();
  EXPECT_EQ(rec->speed, 3);
  EXPECT_EQ(rec->label, "library");
  EXPECT_FALSE(rec->isEnabled());
  // The prefab wrote /Door/Knob, yet the instance is named LibraryDoor: the reference leads to the
  // knob of this instance.
  EXPECT_EQ(rec->other.get(), find("/House/LibraryDoor/Knob"));
  EXPECT_EQ(find("/House/LibraryDoor/Knob")->GetComponent<test::Quiet>()->recorder.get(), rec);
  // A reference in the scene can name an object that exists only inside another instance, here the
  // front door of the library's room.
  EXPECT_EQ(door->GetComponent<test::Quiet>()->recorder.get(),
            find("/House/Library/Front")->GetComponent<Recorder>());
  // The prefab's own children come first, then those the instance adds.
  ASSERT_EQ(door->children().size(), 2u);
  EXPECT_EQ(door->child(0)->name(), "Knob");
  EXPECT_EQ(door->child(1)->name(), "Sign");

  Object* library = find("/House/Library");
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(library->transform().localPosition(), (Vec3{10, 0, 0}));
  ASSERT_EQ(library->children().size(), 3u);
  EXPECT_EQ(library->child(2)->name(), "Shelf");
  Object* front = find("/House/Library/Front");
  // Room's position for Front replaces the door's (0, 0, 1) as a whole, not axis by axis, so z is
  // 0 and x is 10 + 2.
  EXPECT_EQ(front->transform().position(), (Vec3{12, 0, 0}));
  auto* frontRec = front->GetComponent<Recorder>();
  EXPECT_EQ(frontRec->label, "door");
  EXPECT_EQ(frontRec->other.get(), find("/House/Library/Back"));  // the room's reference wins
  EXPECT_FALSE(find("/House/Library/Back")->activeSelf());
  // Nothing overrides this one, so the door prefab's reference stands and leads to this door's own
  // knob.
  EXPECT_EQ(find("/House/Library/Back")->GetComponent<Recorder>()->other.get(),
            find("/House/Library/Back/Knob"));

  // A spawned copy reads the prefab's references against itself too.
  const Prefab* p = library->GetComponent<Spawner>()->prefab.prefab;
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->name, "house/Door");
  Object* copy = engine->content().Spawn(*p, library);
  // Several knobs exist by now, so the copy must refer to its own and not to the first one found.
  EXPECT_EQ(copy->GetComponent<Recorder>()->other.get(), copy->Find("Knob"));
}

// A scene wires a part deep inside an instance to its own objects: the
// nested entry overrides fields of components the prefabs gave, adds
// components and children, and an outer file's word wins over an inner one.
TEST_F(ContentTest, NestedKeysReachInsideAnInstanceWithTheOuterFilesReferences) {
  // The three files each set the knob's tag: Door here, Room in the room and Scene in the scene.
  assets.Write("prefabs/house/Door.json", R"({"object": {"name": "Door",
      "components": [{"type": "Recorder", "speed": 3, "label": "door", "other": "/Door/Knob"}],
      "children": [{"name": "Knob", "tag": "Door"}]}})");
  assets.Write("prefabs/house/Room.json", R"({"object": {"name": "Room", "children": [
      {"prefab": "house/Door", "name": "Front",
       "nested": {"Knob": {"tag": "Room", "components": [{"type": "Quiet", "recorder": "/Room/Front"}]}}}]}})");
  // Keys under nested are paths from the instance's own object, so "Front/Knob" reaches through
  // the room into the door. Everything written in the entry is read as part of this file, so its
  // references start at the scene's roots.
  assets.Write("scenes/S.json", R"({"objects": [{"name": "Screens"},
      {"prefab": "house/Room", "name": "Library",
       "nested": {"Front": {"position": [1, 2, 3], "active": false,
                            "components": [{"type": "Recorder", "label": "front", "other": "/Screens"}]},
                  "Front/Knob": {"tag": "Scene", "layer": 4, "children": [
                      {"name": "Sign", "components": [{"type": "Quiet", "recorder": "/Library/Front"}]},
                      {"prefab": "house/Door", "name": "Inner", "nested": {"Knob": {"tag": "Deep"}}}]}}}]})");
  engine->scenes().LoadNow("S");
  Object* front = engine->world().Find("/Library/Front");
  ASSERT_NE(front, nullptr);
  auto* rec = front->GetComponent<Recorder>();
  EXPECT_EQ(rec->speed, 3);  // the prefab's, where the scene says nothing
  EXPECT_EQ(rec->label, "front");
  EXPECT_EQ(rec->other.get(), engine->world().Find("/Screens"));
  EXPECT_EQ(front->transform().localPosition(), (Vec3{1, 2, 3}));
  EXPECT_FALSE(front->activeSelf());
  ASSERT_EQ(front->components().size(), 1u);  // overridden, not added twice
  Object* knob = front->Find("Knob");
  EXPECT_EQ(knob->tag(), "Scene");  // the scene's word over the room's
  EXPECT_EQ(knob->layer(), 4);
  ASSERT_NE(knob->GetComponent<test::Quiet>(), nullptr);
  // The room wrote this reference as /Room/Front. It survives the scene's entry for the same knob,
  // which says nothing about components.
  EXPECT_EQ(knob->GetComponent<test::Quiet>()->recorder.get(), rec);
  // Children hung on it, after its own; an instance among them is reached
  // into in turn.
  ASSERT_EQ(knob->children().size(), 2u);
  EXPECT_EQ(knob->child(0)->GetComponent<test::Quiet>()->recorder.get(), rec);
  EXPECT_EQ(knob->Find("Inner/Knob")->tag(), "Deep");
}

TEST_F(ContentTest, BrokenPrefabsAndInstancesNameTheFileAndTheChain) {
  assets.Write("prefabs/Self.json",
               R"({"object": {"name": "Self", "children": [{"prefab": "Self"}]}})");
  // These two include each other across folders. Prefab names start at prefabs/ and not at the
  // folder of the file that uses them, so PingB in sub/ says plain "PingA".
  assets.Write("prefabs/PingA.json",
               R"({"object": {"name": "A", "children": [{"prefab": "sub/PingB"}]}})");
  assets.Write("prefabs/sub/PingB.json", R"({"object": {"prefab": "PingA", "name": "B"}})");
  // A prefab named by a component's field counts as included too, so this is a loop although no
  // object in it is an instance.
  assets.Write(
      "prefabs/Loop.json",
      R"({"object": {"name": "Loop", "components": [{"type": "Spawner", "prefab": "Loop"}]}})");
  assets.Write(
      "prefabs/Bad.json",
      R"({"object": {"name": "Bad", "children": [{"name": "In", "components": [{"type": "Recorder", "speed": "x"}]}]}})");
  // The reference to /Door is right in this file. The OverrideRef case writes the same path in a
  // scene where the instance is named D, and there it leads nowhere.
  assets.Write(
      "prefabs/Door.json",
      R"({"object": {"name": "Door", "components": [{"type": "Recorder", "other": "/Door"}]}})");
  // Exists just outside prefabs/, so the Parent case is refused for its name and not for a missing
  // file.
  assets.Write("outside.json", R"({"object": {"name": "Out"}})");
  assets.Write("prefabs/Box.json",
               R"({"object": {"name": "Box", "children": [{"name": "Knob"}]}})");
  assets.Write("prefabs/Elsewhere.json", R"({"object": {"name": "E", "children": [{"name": "Knob"}],
      "components": [{"type": "Recorder", "other": "/Other/Knob"}]}})");
  struct Case {
    const char* name;
    // The whole array with its brackets, unlike the text SceneText takes.
    const char* objects;
    std::vector<std::string> mentions;
  };
  const Case cases[] = {
      {"Direct", R"([{"prefab": "Self"}])", {"includes itself: Self -> Self"}},
      {"Indirect", R"([{"prefab": "PingA"}])", {"includes itself: PingA -> sub/PingB -> PingA"}},
      {"ThroughField",
       R"([{"name": "A", "components": [{"type": "Spawner", "prefab": "Loop"}]}])",
       {"/A: Spawner.prefab", "includes itself: Loop -> Loop"}},
      {"Missing",
       R"([{"name": "A", "children": [{"prefab": "house/Nope", "name": "N"}]}])",
       {"Missing.json: /A/N: prefab", "house/Nope.json: cannot be read"}},
      {"Parent", R"([{"prefab": "../outside"}])", {"bad prefab name \"../outside\""}},
      {"Absolute", R"([{"prefab": "/etc/passwd"}])", {"bad prefab name"}},
      {"Backslash", R"([{"prefab": "house\\Door"}])", {"bad prefab name"}},
      {"EmptyPart", R"([{"prefab": "house//Door"}])", {"bad prefab name"}},
      {"NotAName", R"([{"prefab": 3}])", {"expected a prefab name"}},
      {"InsidePrefab",
       R"([{"name": "H", "children": [{"prefab": "Bad", "name": "B2"}]}])",
       {"prefabs/Bad.json: /Bad/In: Recorder.speed", "a number"}},
      // A prefab's paths start at its own object, under its own name.
      {"OutsideThePrefab",
       R"([{"name": "Other", "children": [{"prefab": "Elsewhere"}]}])",
       {"prefabs/Elsewhere.json: /E: Recorder.other", "no object at /Other/Knob"}},
      {"UnknownInstanceKey",
       R"([{"prefab": "Door", "colour": 1}])",
       {"/Door: colour", "unknown object key"}},
      {"NestedNowhere",
       R"([{"prefab": "Box", "nested": {"Nope": {"tag": "X"}}}])",
       {"NestedNowhere.json: /Box: nested", "no object \"Nope\" inside the instance"}},
      {"NestedKey",
       R"([{"prefab": "Box", "nested": {"Knob": {"name": "X"}}}])",
       {"/Box/Knob: name", "not a key a nested object takes"}},
      {"NestedRef",
       R"([{"prefab": "Box", "nested": {"Knob": {"components": [{"type": "Recorder", "other": "/Box/Gone"}]}}}])",
       {"NestedRef.json: /Box/Knob: Recorder.other", "no object at /Box/Gone"}},
      {"NestedOnPlainObject",
       R"([{"name": "P", "nested": {}}])",
       {"/P: nested", "unknown object key"}},
      // The instance's own references read against the scene, not the prefab.
      {"OverrideRef",
       R"([{"prefab": "Door", "name": "D", "components": [{"type": "Recorder", "other": "/Door"}]}])",
       {"OverrideRef.json: /D: Recorder.other", "no object at /Door"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    assets.Write(std::string("scenes/") + c.name + ".json",
                 std::string(R"({"objects": )") + c.objects + "}");
    try {
      engine->scenes().LoadNow(c.name);
      ADD_FAILURE() << "loaded a broken scene";
    } catch (const ContentError& e) {
      std::string what = e.what();
      for (auto& m : c.mentions)
        EXPECT_NE(what.find(m), std::string::npos) << what << " lacks " << m;
    }
  }
  // Files within the nesting limit can still nest too deep through their
  // instances: 100 objects in the scene, around 100 in each of two prefabs.
  auto chain = [](int depth, const std::string& leaf) {
    // Builds the same chain as Nested, but with a leaf of the caller's choice, so a chain can end
    // in an instance of the next prefab.
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
      open += R"({"name": "N", "children": [)";
      close += "]}";
    }
    return open + leaf + close;
  };
  // Each file stays near 200 levels of JSON and passes the limit for a single file. Put together
  // they make 100 + 100 + 100 objects and a leaf, 301 in all, more than the 256 allowed.
  assets.Write("prefabs/Lower.json", R"({"object": )" + chain(100, R"({"name": "Leaf"})") + "}");
  assets.Write("prefabs/Upper.json", R"({"object": )" + chain(100, R"({"prefab": "Lower"})") + "}");
  assets.Write("scenes/TooDeep.json", SceneText(chain(100, R"({"prefab": "Upper"})")));
  try {
    engine->scenes().LoadNow("TooDeep");
    ADD_FAILURE() << "loaded a scene nested too deep";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("objects nested more than 256 deep"), std::string::npos)
        << e.what();
    // The scene and Upper account for about 200 levels, so the limit is crossed inside Lower, and
    // that is the file to name.
    EXPECT_NE(std::string(e.what()).find("Lower.json"), std::string::npos) << e.what();
  }
  // An error inside a prefab instanced from a scene also says where the
  // instance is.
  assets.Write("prefabs/Wrap.json",
               R"({"object": {"name": "W", "children": [{"prefab": "Door", "name": "In",
      "components": [{"type": "Recorder", "speed": []}]}]}})");
  assets.Write("scenes/Deep.json",
               R"({"objects": [{"name": "Top", "children": [{"prefab": "Wrap"}]}]})");
  try {
    engine->scenes().LoadNow("Deep");
    ADD_FAILURE() << "loaded a broken scene";
  } catch (const ContentError& e) {
    // The faulty speed is written in Wrap.json as an override, so that file is named and not
    // Door.json. The path starts at W, the prefab's own object, although the scene has it under
    // Top.
    EXPECT_NE(std::string(e.what()).find("prefabs/Wrap.json: /W/In: Recorder.speed"),
              std::string::npos)
        << e.what();
  }
}
