#include <algorithm>
#include <functional>

#include "StageFixture.h"

using namespace nocta;
using test::StageFixture;

using GameMasterTest = StageFixture;

TEST_F(GameMasterTest, RunStartResetsCountersAndSpawnsOneHunter) {
  SaveManager::CREAR_FLAG = true;
  SaveManager::CONTINUE_COUNT = 7;
  Frames(1);
  EXPECT_FALSE(SaveManager::CREAR_FLAG);
  EXPECT_EQ(SaveManager::CONTINUE_COUNT, 0);
  EXPECT_EQ(Hunters(), 1);
  ASSERT_NE(EnemyMove::instance(), nullptr);
  EXPECT_EQ(EnemyMove::instance()->object().parent(), Find("/House/Spawner"));
  EXPECT_EQ(gm().lifecount, 3);
  EXPECT_FALSE(gm().fin);
  EXPECT_FALSE(gm().roomOut);
}

// The fade starts in the run's first frame and follows the default ease
// (a quadratic slowing down): a quarter of the volume is left half way.
TEST_F(GameMasterTest, TitleMusicStillPlayingFadesOutOverThreeSeconds) {
  AudioSource& music = Source("Music");
  music.Play();  // as if carried over from the title
  Frames(1);     // the fade is made
  Seconds(1.5);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_NEAR(music.volume, 0.25f, 0.002f);
  Seconds(2.97 - Now());
  EXPECT_TRUE(music.isPlaying());
  EXPECT_GT(music.volume, 0.0f);
  Seconds(3.02 - Now());
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(music.volume, 1.0f);
}

TEST_F(GameMasterTest, FirstCaptureTypesTextThenTakesIconTwo) {
  Frames(1);
  gm().fin = true;
  gm().DispFinCanvas();
  double shown = Now();
  EXPECT_TRUE(gm().fincanvas->isEnabled());
  EXPECT_TRUE(gm().oniRollG->activeSelf());
  EXPECT_FALSE(gm().canvasG[0]->isEnabled());
  EXPECT_TRUE(gm().canvasG[2]->isEnabled());
  EXPECT_TRUE(Source("Music").isPlaying());  // the game-over music
  Seconds(0.5);
  EXPECT_LT(FinText().size(), std::string("脱出 失敗").size());
  TakePlays("Effects");
  // Frame by frame: when the life is counted, how far icon 2 pops, when it
  // goes.
  Object* icon = gm().life[2].get();
  double counted = -1, gone = -1;
  float peak = 0;
  while (Now() - shown < 2) {
    Frames(1);
    if (counted < 0 && gm().lifecount != 3) counted = Now();
    if (icon->activeSelf())
      peak = std::max(peak, icon->transform().localScale().x);
    else if (gone < 0)
      gone = Now();
  }
  EXPECT_NEAR(counted - shown, 1.0, 1.5 / 60);  // five characters, 0.2 s each
  EXPECT_EQ(FinText(), "脱出 失敗");
  EXPECT_EQ(gm().lifecount, 2);
  EXPECT_TRUE(PanelShown(1));
  EXPECT_FALSE(PanelShown(0));
  EXPECT_FALSE(PanelShown(2));
  EXPECT_NEAR(peak, 1.5f, 0.005f);
  EXPECT_NEAR(gone - counted, 0.4, 1.5 / 60);  // 0.3 s up, 0.1 s back
  EXPECT_EQ(icon->transform().localScale(), (Vec3{1, 1, 0}));
  // The stab sounds as the icon goes, and only then.
  std::vector<double> stabs;
  for (auto& p : TakePlays("Effects"))
    if (p.clip == "stab") stabs.push_back(p.time);
  ASSERT_EQ(stabs.size(), 1u);
  EXPECT_DOUBLE_EQ(stabs[0], gone);
  EXPECT_TRUE(gm().life[1]->activeSelf());
  EXPECT_TRUE(gm().life[0]->activeSelf());
}

TEST_F(GameMasterTest, LastLifeWithoutVideoShowsGiveUpWithClick) {
  network.video.failLoads = true;
  Frames(1);
  for (int capture = 0; capture < 3; ++capture) {
    TakePlays("Effects");
    gm().DispFinCanvas();
    double shown = Now();
    Seconds(1.1);
    if (capture < 2) {
      EXPECT_TRUE(PanelShown(1));
      gm().Continue();
      Frames(2);
      continue;
    }
    // The give-up panel comes with its click when the last life is counted.
    std::vector<double> clicks;
    for (auto& p : TakePlays("Effects"))
      if (p.clip == "drop" && p.pitch == 1.1f) clicks.push_back(p.time - shown);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_NEAR(clicks[0], 1.0, 1.5 / 60);
  }
  EXPECT_EQ(gm().lifecount, 0);
  EXPECT_FALSE(PanelShown(0));
  EXPECT_FALSE(PanelShown(1));
  EXPECT_TRUE(PanelShown(2));
  Seconds(0.5);
  for (auto& l : gm().life) EXPECT_FALSE(l->activeSelf());
}

// A scene control that declines the video offer leads to the give-up panel,
// whatever panel was up.
TEST_F(GameMasterTest, DecliningTheVideoOfferGivesUp) {
  Frames(1);
  for (int i : {0, 1}) gm().continueG[i]->SetActive(true);  // whatever was up
  TakePlays("Effects");
  gm().DispGoBackG();
  EXPECT_FALSE(PanelShown(0));
  EXPECT_FALSE(PanelShown(1));
  EXPECT_TRUE(PanelShown(2));
  std::vector<Playback> clicks = TakePlays("Effects");
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].clip, "drop");
  EXPECT_FLOAT_EQ(clicks[0].pitch, 1.1f);
}

TEST_F(GameMasterTest, FreshLivesComeBackOneByOne) {
  Frames(1);
  for (auto& l : gm().life) l->SetActive(false);
  gm().lifecount = 0;
  gm().continueG[0]->SetActive(true);  // the video offer it answers
  TakePlays("Effects");
  gm().DispContinueG();
  EXPECT_FALSE(PanelShown(0));
  EXPECT_TRUE(PanelShown(1));
  EXPECT_FALSE(PanelShown(2));
  EXPECT_EQ(gm().lifecount, 3);
  const double shownAt[] = {0.2, 0.7, 1.2};
  double t0 = Now();
  for (int i = 0; i < 3; ++i) {
    while (Now() - t0 < shownAt[i] - 0.02) Frames(1);
    EXPECT_FALSE(gm().life[i]->activeSelf()) << i;
    Seconds(0.05);
    EXPECT_TRUE(gm().life[i]->activeSelf()) << i;
  }
  Seconds(1);
  // A stab with each icon, and nothing after the last.
  std::vector<Playback> stabs = TakePlays("Effects");
  ASSERT_EQ(stabs.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(stabs[i].clip, "stab");
    EXPECT_NEAR(stabs[i].time - t0, shownAt[i], 1.5 / 60) << i;
  }
}

TEST_F(GameMasterTest, ResumeReplacesHunterAndCountsTheResume) {
  Frames(1);
  Object* oldHunter = &EnemyMove::instance()->object();
  Handle<Object> old(oldHunter);
  gm().fin = true;
  gm().DispFinCanvas();
  Seconds(1.1);
  gm().Continue();
  EXPECT_FALSE(gm().fin);
  EXPECT_EQ(SaveManager::CONTINUE_COUNT, 1);
  EXPECT_FALSE(gm().fincanvas->isEnabled());
  EXPECT_FALSE(gm().oniRollG->activeSelf());
  EXPECT_FALSE(PanelShown(1));
  EXPECT_TRUE(gm().canvasG[0]->isEnabled());
  EXPECT_TRUE(gm().canvasG[1]->isEnabled());
  EXPECT_FALSE(gm().canvasG[3]->isEnabled());  // keeps the capture layout
  EXPECT_TRUE(old);                            // removed at the end of the frame
  Frames(1);
  EXPECT_FALSE(old);
  Frames(1);
  EXPECT_EQ(Hunters(), 1);
  EXPECT_NE(&EnemyMove::instance()->object(), oldHunter);
}

TEST_F(GameMasterTest, ResumeFadesGameOverMusicHalfASecondLater) {
  Frames(1);
  gm().DispFinCanvas();
  Seconds(1.1);
  AudioSource& music = Source("Music");
  ASSERT_TRUE(music.isPlaying());
  gm().Continue();
  double resumed = Now();
  Seconds(0.45);
  EXPECT_EQ(music.volume, 1.0f);
  // Half way through the 3 s fade a quarter of the volume is left (the
  // fade starts a frame after the half second: the routine waits a frame
  // first).
  Seconds(resumed + 0.5 + 1.0 / 60 + 1.5 - Now());
  EXPECT_NEAR(music.volume, 0.25f, 0.01f);
  Seconds(resumed + 3.45 - Now());
  EXPECT_TRUE(music.isPlaying());
  Seconds(resumed + 3.58 - Now());
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(music.volume, 1.0f);
}

// The game-over screen starts the music only when it is silent: music that
// already plays goes on where it is.
TEST_F(GameMasterTest, GameOverLeavesPlayingMusicAlone) {
  Frames(1);
  AudioSource& music = Source("Music");
  music.Play();
  Seconds(0.5);
  double at = music.time();
  TakePlays("Music");
  gm().DispFinCanvas();
  EXPECT_TRUE(TakePlays("Music").empty());
  EXPECT_TRUE(music.isPlaying());
  EXPECT_GE(music.time(), at);
}

// A capture within a fade-out (just after the run starts with the title
// music, or after a resume) still gets its game-over music: the fade ends
// and the music plays on at full volume.
TEST_F(GameMasterTest, GameOverDuringAFadeOutKeepsTheMusic) {
  struct Case {
    const char* name;
    std::function<void()> fading;
  };
  const Case cases[] = {
      {"run start",
       [&] {
         Source("Music").Play();
         Frames(1);
         Seconds(1);
       }},
      {"resume",
       [&] {
         Frames(1);
         gm().DispFinCanvas();
         Seconds(1.1);
         gm().Continue();
         Seconds(1.5);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(1);
    AudioSource& music = Source("Music");
    c.fading();
    ASSERT_TRUE(music.isPlaying());
    ASSERT_LT(music.volume, 0.9f);
    gm().DispFinCanvas();
    EXPECT_EQ(music.volume, 1.0f);
    Seconds(3.5);  // past the end the fade would have had
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.volume, 1.0f);
  }
}

// Continue pressed twice before its respawn (by script, or once while the
// game was paused and once after) resumes once: one hunter, one resume.
TEST_F(GameMasterTest, ASecondContinueDuringAResumeIsIgnored) {
  struct Case {
    const char* name;
    bool pausedFirst;
  };
  for (Case c : {Case{"same frame", false}, Case{"paused, then playing", true}}) {
    SCOPED_TRACE(c.name);
    Start(1);
    Frames(1);
    gm().DispFinCanvas();
    Seconds(1.1);
    engine->SetPaused(c.pausedFirst);
    gm().Continue();
    Frames(3);  // paused: the old hunter goes, nothing respawns
    engine->SetPaused(false);
    gm().Continue();
    Frames(3);
    EXPECT_EQ(Hunters(), 1);
    EXPECT_EQ(SaveManager::CONTINUE_COUNT, 1);
    Seconds(1);
    EXPECT_EQ(Hunters(), 1);
    // Once the resume is over, the next capture resumes as ever.
    gm().DispFinCanvas();
    Seconds(1.1);
    gm().Continue();
    Frames(3);
    EXPECT_EQ(Hunters(), 1);
    EXPECT_EQ(SaveManager::CONTINUE_COUNT, 2);
  }
}

TEST_F(GameMasterTest, ScreenTapCompletesTypingAtOnce) {
  Frames(1);
  gm().DispFinCanvas();
  Frames(2);
  gm().OnScreenTap();
  EXPECT_EQ(FinText(), "脱出 失敗");
  EXPECT_EQ(gm().lifecount, 2);
}

TEST_F(GameMasterTest, CanvasSwitches) {
  Frames(1);
  gm().Shows_UIOFF(false);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(gm().canvasG[i]->isEnabled());
  gm().Shows_UIOFF_end();
  gm().Shows_UIOFF(true);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(gm().canvasG[i]->isEnabled());
  EXPECT_FALSE(gm().canvasG[3]->isEnabled());
}

TEST_F(GameMasterTest, TurningModelSlidesInAndTurns) {
  Frames(1);
  Object* holder = gm().oniRollG.get();
  Object* model = holder->child(0);
  auto& animator = *model->GetComponent<Animator>();
  model->transform().SetLocalPosition({0, 3, 1});  // wherever it was left
  gm().DispFinCanvas();
  EXPECT_EQ(model->transform().localPosition(), Vec3{});  // posed at the origin
  Vec3 start = holder->transform().position();
  EXPECT_NEAR(start.x, 5, 1e-4);
  EXPECT_NEAR(start.y, 0, 1e-4);
  EXPECT_NEAR(start.z, 0, 1e-4);
  Seconds(2.05);
  EXPECT_NEAR(holder->transform().position().x, 0, 1e-3);
  // 0.6 degrees per physics step, 50 steps a second.
  float yaw = model->transform().localEulerAngles().y;
  Seconds(1.0);
  EXPECT_NEAR(DeltaAngle(yaw, model->transform().localEulerAngles().y), 30, 1.5);
  EXPECT_EQ(animator.state(), "Idle");
  // Only the game-over camera draws it: its parts are on its layer.
  EXPECT_EQ(model->Find("Hips/Spine/Chest/Neck/Head/Mask")->layer(), 20);
  // It turns only while its animator runs.
  animator.SetEnabled(false);
  yaw = model->transform().localEulerAngles().y;
  Seconds(0.5);
  EXPECT_EQ(model->transform().localEulerAngles().y, yaw);
}

// The second finish screen types its text and 2 s later asks the stage's
// loader for the ending.
TEST_F(GameMasterTest, SecondFinishScreenTypesItsText) {
  Frames(1);
  for (int none : {-1, 1, 5}) {  // no such text: ignored
    gm().DispFin2Canvas(none);
    EXPECT_FALSE(gm().fin2canvas->isEnabled()) << none;
  }
  gm().DispFin2Canvas(0);
  double shown = Now();
  EXPECT_TRUE(gm().fin2canvas->isEnabled());
  Seconds(1.05);
  EXPECT_EQ(Find("/UI/Finish/Title")->GetComponent<Text>()->text(), "脱出 失敗");
  LoadingScene& loader = *gm().loadingScene;
  while (!loader.async && Now() - shown < 4) Frames(1);
  ASSERT_TRUE(loader.async);
  EXPECT_NEAR(Now() - shown, 1.0 + 2.0, 1.5 / 60);
  EXPECT_EQ(loader.async->sceneName(), "Ending");
}
