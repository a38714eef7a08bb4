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

TEST_F(GameMasterTest, TitleMusicStillPlayingFadesOutOverThreeSeconds) {
  AudioSource& music = Source("Music");
  music.Play();  // as if carried over from the title
  Frames(1);
  Seconds(1.5);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_GT(music.volume, 0.05f);
  EXPECT_LT(music.volume, 0.95f);
  Seconds(1.6);
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(music.volume, 1.0f);
}

TEST_F(GameMasterTest, FirstCaptureTypesTextThenTakesIconTwo) {
  Frames(1);
  gm().fin = true;
  gm().DispFinCanvas();
  EXPECT_TRUE(gm().fincanvas->isEnabled());
  EXPECT_TRUE(gm().oniRollG->activeSelf());
  EXPECT_FALSE(gm().canvasG[0]->isEnabled());
  EXPECT_TRUE(gm().canvasG[2]->isEnabled());
  EXPECT_TRUE(Source("Music").isPlaying());  // the game-over music
  Seconds(0.5);
  EXPECT_LT(FinText().size(), std::string("脱出 失敗").size());
  Seconds(0.55);
  EXPECT_EQ(FinText(), "脱出 失敗");
  EXPECT_EQ(gm().lifecount, 2);
  EXPECT_TRUE(PanelShown(1));
  Object* icon = gm().life[2].get();
  Seconds(0.2);
  EXPECT_GT(icon->transform().localScale().x, 1.1f);  // popping
  EXPECT_TRUE(icon->activeSelf());
  Seconds(0.3);
  EXPECT_FALSE(icon->activeSelf());
  EXPECT_EQ(Source("Effects").clip->name, "stab");
  EXPECT_TRUE(gm().life[1]->activeSelf());
}

TEST_F(GameMasterTest, LastLifeWithoutVideoShowsGiveUpWithClick) {
  Frames(1);
  for (int capture = 0; capture < 3; ++capture) {
    gm().DispFinCanvas();
    Seconds(1.1);
    if (capture < 2) {
      EXPECT_TRUE(PanelShown(1));
      gm().Continue();
      Frames(2);
    }
  }
  EXPECT_EQ(gm().lifecount, 0);
  EXPECT_FALSE(PanelShown(0));
  EXPECT_FALSE(PanelShown(1));
  EXPECT_TRUE(PanelShown(2));
  Seconds(0.5);
  for (auto& l : gm().life) EXPECT_FALSE(l->activeSelf());
}

TEST_F(GameMasterTest, FreshLivesComeBackOneByOne) {
  Frames(1);
  for (auto& l : gm().life) l->SetActive(false);
  gm().lifecount = 0;
  gm().DispContinueG();
  EXPECT_TRUE(PanelShown(1));
  EXPECT_EQ(gm().lifecount, 3);
  const double shownAt[] = {0.2, 0.7, 1.2};
  double t0 = engine->time().time;
  for (int i = 0; i < 3; ++i) {
    while (engine->time().time - t0 < shownAt[i] - 0.02) Frames(1);
    EXPECT_FALSE(gm().life[i]->activeSelf()) << i;
    Seconds(0.05);
    EXPECT_TRUE(gm().life[i]->activeSelf()) << i;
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
  EXPECT_TRUE(old);                             // removed at the end of the frame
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
  Seconds(0.45);
  EXPECT_EQ(music.volume, 1.0f);
  Seconds(0.1 + 1.5);
  EXPECT_LT(music.volume, 0.9f);
  Seconds(1.6);
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(music.volume, 1.0f);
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
  gm().DispFinCanvas();
  Object* holder = gm().oniRollG.get();
  EXPECT_NEAR(holder->transform().position().x, 5, 1e-4);
  Seconds(2.05);
  EXPECT_NEAR(holder->transform().position().x, 0, 1e-3);
  Object* model = holder->child(0);
  // 0.6 degrees per physics step, 50 steps a second.
  float yaw = model->transform().localEulerAngles().y;
  Seconds(1.0);
  EXPECT_NEAR(DeltaAngle(yaw, model->transform().localEulerAngles().y), 30, 1.5);
  EXPECT_EQ(model->GetComponent<Animator>()->state(), "isIdle");
}

TEST_F(GameMasterTest, SecondFinishScreenTypesItsText) {
  Frames(1);
  gm().DispFin2Canvas(5);  // no such text: ignored
  EXPECT_FALSE(gm().fin2canvas->isEnabled());
  gm().DispFin2Canvas(0);
  EXPECT_TRUE(gm().fin2canvas->isEnabled());
  Seconds(1.05);
  EXPECT_EQ(Find("/UI/Finish/Title")->GetComponent<Text>()->text(), "脱出 失敗");
  Seconds(2.1);  // the ending load is asked for; with no loader the stage stays
  EXPECT_EQ(engine->scenes().activeSceneName(), "Stage1");
}
