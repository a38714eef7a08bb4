// The safe's code panel on the stage: the exact code opens the safe, any
// other code rattles it, clears the field and lures the hunter with the
// buzzer, every time.
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/enemy/EnemyMove.h"
#include "game/enemy/PushesController.h"
#include "game/house/MyDoor.h"
#include "game/house/SafeBox.h"
#include "game/player/SceneLink.h"
#include "game/services/ScreenShot.h"
#include "tests/flow/ScriptedPlatform.h"
#include "tests/house/PuzzleFixture.h"

using namespace nocta;
using namespace nocta::test;

namespace {

struct Safe : PuzzleFixture {
  // The run has started: the hunter is in and the code drawn.
  void SetUp() override {
    PuzzleFixture::SetUp();
    Frames(2);
  }
  SafeBox& panel() { return *Find("/UI/SafePanel")->GetComponent<SafeBox>(); }
  InputField& field() { return *panel().inputfieald; }
  bool PanelShown() { return panel().safeBoxCanvas->isEnabled(); }
  bool SafeOpen() { return Find("/House/Study/Safe")->GetComponent<MyDoor>()->_GetSTOpened(); }
  void Press(const std::string& button) {
    Find("/UI/SafePanel/Panel/" + button)->GetComponent<Button>()->onClick.at(0).Invoke();
  }
  void Enter(const std::string& code) {
    field().SetText(code);
    Press("Confirm");
  }
  EnemyMove& hunter() { return *EnemyMove::instance(); }
  Vec3 SafeAt() { return Find("/House/Study/Safe")->transform().position(); }
  // Banners on the phone with the buzzer's notice.
  int BuzzerBanners() {
    int n = 0;
    PushesController& phone = *PushesController::instance();
    for (auto& b : phone.spawner->children())
      if (!b->isDestroyed() && b->child(1) &&
          b->child(1)->GetComponent<Text>()->text() == phone.bunnyMasage[0])
        ++n;
    return n;
  }
};

// The safe's action button opens the panel and closes it again, as does the
// panel's own close button; each press clicks.
TEST_F(Safe, TheSafesButtonAndTheCloseButtonToggleThePanel) {
  EXPECT_FALSE(PanelShown());
  ForgetPlays();
  SceneLink& button = *Find("/Player/PlayScreen/Buttons/Safe")->GetComponent<SceneLink>();
  button.Invoke();
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(Plays(sounds().drop, 1.1f), 1);
  Press("Close");
  EXPECT_FALSE(PanelShown());
  button.Invoke();
  EXPECT_TRUE(PanelShown());
  button.Invoke();
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(Plays(sounds().drop, 1.1f), 4);
}

// The field takes digits only, three at most.
TEST_F(Safe, TheFieldTakesThreeDigitsOnly) {
  EXPECT_TRUE(field().digitsOnly);
  EXPECT_EQ(field().characterLimit, 3);
  field().SetText(" 0a5-7 9");
  EXPECT_EQ(field().text(), "057");
}

// The code compared character for character: a leading zero must be typed,
// the digits in another order, fewer of them or none at all are wrong.
TEST_F(Safe, OnlyTheExactCodeOpensTheSafe) {
  gm().secret_num_marge = "057";
  Find("/Player/PlayScreen/Buttons/Safe")->GetComponent<SceneLink>()->Invoke();
  for (const char* wrong : {"57", "", "075", "570", "05", "7"}) {
    SCOPED_TRACE(wrong);
    Enter(wrong);
    EXPECT_FALSE(SafeOpen());
    EXPECT_TRUE(PanelShown());  // open for another try
    EXPECT_EQ(field().text(), "");
  }
  Enter("057");
  EXPECT_TRUE(SafeOpen());
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(Find("/House/Study/Safe/Key")->activeSelf());
  EXPECT_FALSE(Find("/House/Study/Safe")->GetComponent<BoxCollider>()->isEnabled());
  EXPECT_FALSE(SlotShown(kSafe));
}

// Return in the code field ends the edit and is the field's alone: it takes
// no screenshot, as it does once the field has let go.
TEST_F(Safe, ReturnInTheCodeFieldTakesNoScreenshot) {
  ScriptedPlatform keys;
  engine->SetPlatform(&keys);
  ScreenShot& shot = *Find("/ScreenShot")->GetComponent<ScreenShot>();
  Find("/Player/PlayScreen/Buttons/Safe")->GetComponent<SceneLink>()->Invoke();
  field().Focus();
  int first = shot.index;
  keys.next.push_back([](Input& in) { in.AddTypedText("1"); });
  keys.Key("1");
  keys.Key("return");
  Frames(1);
  EXPECT_FALSE(field().isFocused());
  EXPECT_EQ(field().text(), "1");
  EXPECT_EQ(shot.index, first);
  keys.Key("return");
  Frames(1);
  EXPECT_EQ(shot.index, first + 1);
  engine->SetPlatform(nullptr);
}

// A wrong code: the rattle at pitch 1, the field cleared, the buzzer from
// its start, the hunter sent to the safe as a buzzer lure and the buzzer's
// banner a second later. A second wrong code repeats it all: the buzzer
// starts again and a second banner follows. The right code then opens the
// safe while the hunter keeps coming.
TEST_F(Safe, AWrongCodeLuresTheHunterToTheSafeEveryTime) {
  ASSERT_NE(EnemyMove::instance(), nullptr);
  ASSERT_EQ(gm().CheckSecretNum().size(), 3u);
  const std::string code = gm().CheckSecretNum();
  const std::string wrong = code == "123" ? "124" : "123";
  AudioSource& buzzer = *sounds().SEAudioBuzzer();
  Find("/Player/PlayScreen/Buttons/Safe")->GetComponent<SceneLink>()->Invoke();
  ForgetPlays();
  double start = Now();
  Enter(wrong);
  EXPECT_EQ(Plays(sounds().doorSounds.closed, 1.0f), 1);
  EXPECT_EQ(field().text(), "");
  EXPECT_TRUE(buzzer.isPlaying());
  EXPECT_EQ(hunter().state, EnemyState::Walk);
  EXPECT_EQ(hunter().destination, SafeAt());
  EXPECT_TRUE(hunter().BunnyBuser);
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(BuzzerBanners(), 0);
  Seconds(start + 0.5 - Now());
  EXPECT_GT(buzzer.time(), 0.3);
  Enter(wrong);
  EXPECT_LT(buzzer.time(), 0.05);
  EXPECT_EQ(Plays(sounds().doorSounds.closed, 1.0f), 2);
  EXPECT_EQ(Plays(sounds().pushenotifi), 0);
  Seconds(start + 1.05 - Now());
  EXPECT_EQ(BuzzerBanners(), 1);
  EXPECT_EQ(Plays(sounds().pushenotifi), 1);
  Seconds(start + 1.55 - Now());
  EXPECT_EQ(BuzzerBanners(), 1);  // the second replaced the first
  EXPECT_EQ(Plays(sounds().pushenotifi), 2);
  TakeAll();
  int buzzes = 0;
  for (auto& p : plays)
    if (p.source == "/SoundMaster/Buzzer") ++buzzes;
  EXPECT_EQ(buzzes, 2);

  Enter(code);
  EXPECT_TRUE(SafeOpen());
  EXPECT_EQ(hunter().state, EnemyState::Walk);
  EXPECT_EQ(hunter().destination, SafeAt());
}

}  // namespace
