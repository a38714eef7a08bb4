#include "StageFixture.h"

#include "engine/core/Log.h"
#include "game/flow/SingletonComponent.h"

using namespace nocta;
using test::StageFixture;

using PersistentTest = StageFixture;

TEST_F(PersistentTest, SecondStateHolderAndSoundMasterRemoveThemselves) {
  Frames(1);
  SaveManager* first = SaveManager::instance();
  SoundMaster* sound = SoundMaster::instance();
  AudioSource& music = Source("Music");
  music.Play();
  Seconds(0.5);
  SaveManager::CONTINUE_COUNT = 2;
  double pos = music.time();
  // Stage1 carries its own copies; loading it again must not replace them.
  engine->scenes().LoadNow("Stage1");
  EXPECT_EQ(SaveManager::instance(), first);
  EXPECT_EQ(SoundMaster::instance(), sound);
  // The copies are gone at once, before the frame goes on.
  int holders = 0, soundMasters = 0;
  engine->world().ForEachObject([&](Object& o) {
    holders += o.GetComponent<SaveManager>() != nullptr;
    soundMasters += o.GetComponent<SoundMaster>() != nullptr;
  });
  EXPECT_EQ(holders, 1);
  EXPECT_EQ(soundMasters, 1);
  EXPECT_EQ(engine->world().Find("/SoundMaster"), &sound->object());
  EXPECT_TRUE(music.isPlaying());
  EXPECT_GE(music.time(), pos);
  EXPECT_EQ(SaveManager::CONTINUE_COUNT, 2);  // the new run resets it at its start
  Frames(1);
  EXPECT_EQ(SaveManager::CONTINUE_COUNT, 0);
  EXPECT_EQ(first->object().scene(), &engine->world().persistentScene());
}

// The first state holder switches the engine's log off and lets the
// phone's back key quit, for the rest of the run.
TEST_F(PersistentTest, StateHolderSwitchesLogOffAndBackKeyOn) {
  engine.reset();
  Log::SetEnabled(true);
  Start(1);
  EXPECT_FALSE(Log::enabled());
  EXPECT_TRUE(engine->runState().quitOnBackKey);
}

namespace {
class Lonely : public SingletonComponent<Lonely> {
  NOCTA_COMPONENT(Lonely)
 public:
  int inits = 0;

 protected:
  void Init() override { ++inits; }
};
void Lonely::Describe(TypeBuilder<Lonely>&) {}

struct LogCapture {
  std::vector<std::string> lines;
  LogCapture() {
    Log::SetObserver([this](std::string_view m) { lines.emplace_back(m); });
  }
  ~LogCapture() { Log::SetObserver(nullptr); }
  int Count(const std::string& s) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), s));
  }
};
}  // namespace

TEST(SingletonComponentTest, FoundLazilyDuplicatesIgnored) {
  Engine engine;
  LogCapture log;
  EXPECT_EQ(Lonely::Instance(engine.world()), nullptr);
  EXPECT_EQ(log.Count("Lonely is nothing"), 1);
  auto& a = engine.world().CreateObject("a")->AddComponent<Lonely>();
  EXPECT_EQ(Lonely::Instance(engine.world()), &a);
  EXPECT_EQ(a.inits, 1);
  auto& b = engine.world().CreateObject("b")->AddComponent<Lonely>();
  EXPECT_EQ(log.Count("Lonely is duplicated"), 1);
  EXPECT_EQ(Lonely::Instance(engine.world()), &a);
  EXPECT_TRUE(b.isEnabled());
  EXPECT_EQ(b.inits, 0);
  engine.world().DestroyImmediate(&a.object());
  EXPECT_EQ(Lonely::Instance(engine.world()), &b);  // searched again
  EXPECT_EQ(b.inits, 1);
}
