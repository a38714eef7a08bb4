// The pause menu's hint on the shipped stage: it names the step that comes
// next at each stage of a run, played through the real components, and
// gives a nudge before the plain step.
#include <functional>

#include "engine/physics/Collider.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/flow/PauseMenu.h"
#include "game/flow/StepHint.h"
#include "game/house/GimicManager.h"
#include "game/player/PlayerItems.h"
#include "game/player/PlayerManager.h"
#include "tests/house/DiaryFixture.h"

using namespace nocta;
using namespace nocta::test;

namespace {

using Step = StepHint::Step;

struct StepHintTest : DiaryFixture {
  void SetUp() override {
    DiaryFixture::SetUp();
    Frames(1);  // the run has started: the code is drawn
  }
  StepHint& hint() { return *Find("/Pause")->GetComponent<StepHint>(); }
  PauseMenu& menu() { return *Find("/Pause")->GetComponent<PauseMenu>(); }
  PlayerManager& pm() { return *PlayerManager::instance(); }
  GimicManager& gimics() { return *Find("/House/GimicManager")->GetComponent<GimicManager>(); }
  void Carry(Object& item) {
    pm().pI->focusItem = item.GetComponent<Collider>();
    pm().GetItem();
    ASSERT_EQ(pm().pI->carried(), item.GetComponent<Collider>());
  }
  // The rabbit's panel, through its buttons: a wish, then yes.
  void Wish(int i) {
    pm().DispBunnyBtn(true);
    Press("/Player/PlayScreen/Buttons/Bunny");
    Press("/UI/Rabbit/TapArea");
    Press("/UI/Rabbit/Wishes/Wish" + std::to_string(i));
    Press("/UI/Rabbit/TapArea");
    Press("/UI/Rabbit/Confirm/Yes");
  }
  void CloseRabbit() {
    Press("/UI/Rabbit/TapArea");
    Press("/UI/Rabbit/Close");
  }
  void EnterCode(const std::string& code) {
    Find("/UI/SafePanel/Panel/Input")->GetComponent<InputField>()->SetText(code);
    Press("/UI/SafePanel/Panel/Confirm");
  }
  std::string HintShown() { return TextAt("/Pause/Menu/HintBox/Text"); }
};

// One run from the first frame to the open front door; at each stage the
// hint names the step that follows and its plain form says where.
TEST_F(StepHintTest, NamesTheNextStepAtEachStageOfARun) {
  const std::string code = gm().secret_num_marge;
  ASSERT_EQ(code.size(), 3u);
  struct Stage {
    const char* what;
    std::function<void()> reach;
    Step next;
    std::string says;  // a part of the plain step
  };
  const std::vector<Stage> run{
      {"nothing found yet", [] {}, Step::kFindDiary, "日記を探して"},
      {"a diary in the hand", [&] { Carry(*Diary(0)); }, Step::kPlaceDiary, "書斎のコレクション棚"},
      {"the diary dropped again", [&] { pm().DropItem(); }, Step::kFindDiary, "日記を探して"},
      {"a diary on the shelf", [&] { DropOnShelf(*Diary(0)); }, Step::kTalkToRabbit,
       "寝室のうさぎ"},
      {"another diary carried", [&] { Carry(*Diary(1)); }, Step::kTalkToRabbit, "寝室のうさぎ"},
      {"the rabbit told the code",
       [&] {
         pm().DropItem();
         Wish(0);
         CloseRabbit();
       },
       Step::kOpenSafe, "「" + code + "」は金庫の暗証番号"},
      {"a wrong code tried", [&] { EnterCode("xyz"); }, Step::kOpenSafe, "書斎の金庫に入力"},
      {"the safe open", [&] { EnterCode(code); }, Step::kTakeKey, "「玄関の鍵」を"},
      {"the key in the hand", [&] { Carry(*gimics().MasterKey); }, Step::kOpenDoor,
       "玄関のドアに向かって"},
      {"the key dropped", [&] { pm().DropItem(); }, Step::kTakeKey, "「玄関の鍵」"},
      {"the front door open",
       [&] {
         Carry(*gimics().MasterKey);
         pm().gimicID = GimicManager::kLockedDoor;
         pm().UseItem();
       },
       Step::kGoOut, "外へ出よう"},
  };
  for (const Stage& s : run) {
    SCOPED_TRACE(s.what);
    s.reach();
    Frames(2);
    EXPECT_EQ(hint().Current(), s.next);
    EXPECT_NE(hint().Plain(s.next).find(s.says), std::string::npos) << hint().Plain(s.next);
  }
}

// A plain step names, in 「」, the button the step's thing shows in focus,
// as the play screen labels it: a hint that names another button sends
// the player looking for one that never comes.
TEST_F(StepHintTest, ThePlainStepNamesTheButtonThePlayerWillSee) {
  auto label = [&](int slot) {
    return pm().btnG[slot]->Find("Label")->GetComponent<Text>()->text();
  };
  const struct {
    Step step;
    int slot;
  } steps[] = {
      {Step::kFindDiary, 4},     // take
      {Step::kPlaceDiary, 2},    // drop, at the collection shelf
      {Step::kTalkToRabbit, 8},  // the rabbit's button
      {Step::kTakeKey, 4},       // take
      {Step::kOpenDoor, 5},      // use
  };
  for (const auto& s : steps) {
    const std::string named = "「" + label(s.slot) + "」";
    EXPECT_NE(hint().Plain(s.step).find(named), std::string::npos)
        << named << " not in: " << hint().Plain(s.step);
  }
}

// The rabbit sent away with the other wish: from its first farewell line
// on the code has to be read from the displays, and the hint says which.
TEST_F(StepHintTest, WithTheRabbitSentAwayTheCodeComesFromTheDisplays) {
  DropOnShelf(*Diary(0));
  Wish(1);
  Press("/UI/Rabbit/TapArea");
  EXPECT_EQ(hint().Current(), Step::kFindCode);
  for (int guard = 0; guard < 20 && bunny().bbMesaNum < 15; ++guard) {
    Press("/UI/Rabbit/TapArea");
    if (Shown("/UI/Rabbit/Reply")) Press("/UI/Rabbit/Reply");
  }
  ASSERT_FALSE(Find("/House/Bedroom/Rabbit")->activeSelf());
  EXPECT_EQ(hint().Current(), Step::kFindCode);
  for (const char* part : {"ゾンビの人形1号の額", "体重計で動く棚の裏", "ゾンビの人形2号の額"})
    EXPECT_NE(hint().Plain(Step::kFindCode).find(part), std::string::npos) << part;
}

// Through the pause menu's button: a nudge, then the plain step, which
// stays; a new step starts at its nudge again; reopening the menu hides
// the box until the button is pressed.
TEST_F(StepHintTest, TheMenusButtonGivesANudgeThenThePlainStep) {
  Seconds(1.5);  // the loading curtain is up: the game can pause
  menu().Open();
  ASSERT_TRUE(menu().isOpen());
  EXPECT_FALSE(Shown("/Pause/Menu/HintBox"));
  Press("/Pause/Menu/HintButton");
  EXPECT_TRUE(Shown("/Pause/Menu/HintBox"));
  EXPECT_EQ(HintShown().rfind(hint().Nudge(Step::kFindDiary), 0), 0u) << HintShown();
  EXPECT_NE(HintShown().find("もう一度押すと"), std::string::npos) << "says that more is there";
  Press("/Pause/Menu/HintButton");
  EXPECT_EQ(HintShown(), hint().Plain(Step::kFindDiary));
  Press("/Pause/Menu/HintButton");
  EXPECT_EQ(HintShown(), hint().Plain(Step::kFindDiary));
  EXPECT_NE(hint().Nudge(Step::kFindDiary), hint().Plain(Step::kFindDiary));

  Press("/Pause/Menu/HintBox");  // a tap on the box closes it
  EXPECT_FALSE(Shown("/Pause/Menu/HintBox"));
  menu().Resume();
  Carry(*Diary(2));
  menu().Open();
  EXPECT_FALSE(Shown("/Pause/Menu/HintBox"));
  Press("/Pause/Menu/HintButton");
  EXPECT_EQ(HintShown().rfind(hint().Nudge(Step::kPlaceDiary), 0), 0u) << HintShown();
  Press("/Pause/Menu/HintButton");
  EXPECT_EQ(HintShown(), hint().Plain(Step::kPlaceDiary));
  menu().Resume();
  menu().Open();
  ASSERT_TRUE(menu().isOpen());
  EXPECT_FALSE(Shown("/Pause/Menu/HintBox"));
}

}  // namespace
