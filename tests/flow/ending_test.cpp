#include "StageFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/enemy/PushesController.h"
#include "game/flow/EndingMaster.h"
#include "game/flow/LoadingScene.h"

using namespace nocta;
using test::StageFixture;

namespace {

struct EndingTest : StageFixture {
  void SetUp() override {}
  void TearDown() override {
    SaveManager::CONTINUE_COUNT = 0;
    SaveManager::CREAR_FLAG = false;
  }
  void Begin(int continues) {
    SaveManager::CONTINUE_COUNT = continues;
    SaveManager::CREAR_FLAG = false;
    Start(1, "Ending");
  }
  EndingMaster& em() { return *Find("/EndingMaster")->GetComponent<EndingMaster>(); }
  std::vector<std::string> Triggers(const std::string& path) {
    return Find(path)->GetComponent<Animator>()->triggersSince(0);
  }
  std::string Last(const std::string& path) {
    auto h = Triggers(path);
    return h.empty() ? "" : h.back();
  }
  float Yaw(const std::string& path) { return Find(path)->transform().localEulerAngles().y; }
  float Fov() { return Find("/CameraRig/Camera")->GetComponent<Camera>()->fieldOfView; }
  bool EndShown() { return Find("/UI/End")->GetComponent<Canvas>()->isEnabled(); }
  bool ButtonsShown() { return Find("/UI/End/Buttons")->activeSelf(); }
  // Runs to the last frame before, and to the first frame after, `t`
  // seconds of the scene.
  void Before(double t) {
    while (Now() + 1.0 / 60 < t - 1e-9) Frames(1);
  }
  void After(double t) {
    while (Now() < t + 1.0 / 60 - 1e-9) Frames(1);
  }
};

// The result as a run without resumes sees it: the text, "0", the perfect
// marker, the run marked as cleared; and the scripted scene on its
// timeline: zombies dead at once, the camera turning from 1 s to 6 s and
// zoomed to 40, the honey character walking from 7 s to 11.5 s, the end
// screen at 7.6 s, the last news item at 10 s and the buttons at 11 s.
TEST_F(EndingTest, ScriptedSceneRunsOnItsTimeline) {
  Begin(0);
  Frames(1);
  EXPECT_TRUE(SaveManager::CREAR_FLAG);
  EXPECT_EQ(Find("/UI/End/Result/Achieve")->GetComponent<Text>()->text(), "脱出 成功!");
  EXPECT_EQ(Find("/UI/End/Result/Count")->GetComponent<Text>()->text(), "0");
  EXPECT_TRUE(Find("/UI/End/Result/Perfect")->activeSelf());
  EXPECT_EQ(Triggers("/Zombies/Zombie1"), std::vector<std::string>{"isDead"});
  EXPECT_EQ(Triggers("/Zombies/Zombie2"), std::vector<std::string>{"isDead"});
  EXPECT_EQ(Triggers("/Road/Honey"), std::vector<std::string>{"isIdle"});
  float fov0 = Fov();

  Before(1);
  EXPECT_FLOAT_EQ(Yaw("/CameraRig"), 0);
  EXPECT_FLOAT_EQ(Fov(), fov0);
  After(1);  // the turn begins: under way from the next frame
  Frames(1);
  EXPECT_LT(Fov(), fov0);
  Before(6);
  EXPECT_LT(Fov(), 40.5f);
  EXPECT_GT(Fov(), 40);
  After(6);
  EXPECT_NEAR(Yaw("/CameraRig"), 180, 1e-3);
  EXPECT_FLOAT_EQ(Fov(), 40);
  EXPECT_FALSE(EndShown());

  Before(7);
  EXPECT_EQ(Last("/Road/Honey"), "isIdle");
  EXPECT_FLOAT_EQ(Find("/Road/Honey")->transform().localPosition().z, 1);
  After(7);
  EXPECT_EQ(Last("/Road/Honey"), "isWalk");
  Before(7.6);
  EXPECT_FALSE(EndShown());
  After(7.6);
  EXPECT_TRUE(EndShown());
  Before(10);
  EXPECT_EQ(PushesController::instance()->pushtext, "");
  After(10);
  EXPECT_EQ(PushesController::instance()->pushtext, PushesController::instance()->gogai[2]);
  Vec3 honey = Find("/Road/Honey")->transform().localPosition();
  EXPECT_FLOAT_EQ(honey.z, -1);
  Before(11);
  EXPECT_FALSE(ButtonsShown());
  After(11);
  EXPECT_TRUE(ButtonsShown());
  Before(11.5);
  EXPECT_EQ(Last("/Road/Honey"), "isWalk");
  After(11.5);
  EXPECT_EQ(Last("/Road/Honey"), "isIdle");
  honey = Find("/Road/Honey")->transform().localPosition();
  EXPECT_FLOAT_EQ(honey.x, 1);
  EXPECT_NEAR(Yaw("/Road/Honey"), 90, 1e-3);
}

// The resume count as the run needed it; the perfect marker only for none.
TEST_F(EndingTest, CountAndPerfectMarker) {
  for (int continues : {0, 1, 12}) {
    Begin(continues);
    Frames(1);
    EXPECT_EQ(Find("/UI/End/Result/Count")->GetComponent<Text>()->text(),
              std::to_string(continues));
    EXPECT_EQ(Find("/UI/End/Result/Perfect")->activeSelf(), continues == 0) << continues;
  }
}

// Music carried over from the stage plays on as it is; silent music starts
// at full volume.
TEST_F(EndingTest, MusicStartsOnlyWhenSilent) {
  Begin(1);
  AudioSource& music = Source("Music");
  music.Play();
  music.volume = 0.4f;
  TakePlays("Music");
  Frames(2);
  EXPECT_TRUE(TakePlays("Music").empty());
  EXPECT_FLOAT_EQ(music.volume, 0.4f);

  Begin(1);
  Source("Music").volume = 0.2f;
  Frames(2);
  EXPECT_EQ(TakePlays("Music").size(), 1u);
  EXPECT_TRUE(Source("Music").isPlaying());
  EXPECT_FLOAT_EQ(Source("Music").volume, 1);
}

// The end screen's button goes back to the title through the loader, and
// the title then asks for a review by itself.
TEST_F(EndingTest, BackToTheTitleAsksForAReview) {
  Begin(0);
  Seconds(11.1);
  Find("/UI/End/Buttons/BackToTitle")->GetComponent<Button>()->Press();
  for (int i = 0; i < 300 && engine->scenes().activeSceneName() != "Title"; ++i) Frames(1);
  ASSERT_EQ(engine->scenes().activeSceneName(), "Title");
  Frames(2);
  EXPECT_TRUE(Find("/UI/Title/ReviewWindow")->activeSelf());
}

}  // namespace
