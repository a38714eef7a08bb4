// The rabbit's dialogue in the stage, through its panel's buttons: the
// greeting before any diary, the wishes after the first, the code told and
// repeated, the farewell to its end; and the toy rabbit's lure.
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "game/enemy/EnemyMove.h"
#include "game/enemy/PushesController.h"
#include "game/player/PlayerItems.h"
#include "game/player/PlayerManager.h"
#include "tests/house/DiaryFixture.h"

using namespace nocta;
using namespace nocta::test;

namespace {
const std::string kPanel = "/UI/Rabbit";
const std::string kGreeting = "やぁ！　キミの願いを叶えてあげるよ";         // 17 letters
const std::string kOffer = "ひとつ願いを叶えてあげる。　キミの願いは何？";  // 22 letters
const std::string kSure = "ほんとうにそれで良いの？";                       // 12 letters

using ToyRabbitTest = DiaryFixture;

struct BunnyTest : DiaryFixture {
  std::string Message() { return TextAt(kPanel + "/Window/Message"); }
  bool Wishes() { return Shown(kPanel + "/Wishes"); }
  bool Confirm() { return Shown(kPanel + "/Confirm"); }
  bool Reply() { return Shown(kPanel + "/Reply"); }
  void Open() { Press("/Player/PlayScreen/Buttons/Bunny"); }
  // The rabbit's action button, as its spot in focus shows it.
  void SetUp() override {
    DiaryFixture::SetUp();
    PlayerManager::instance()->DispBunnyBtn(true);
  }
  // Waits out a line of `letters` at 0.1 s a letter.
  void Typed(size_t letters) { Seconds(0.1 * letters + 0.02); }
};
}  // namespace

TEST_F(BunnyTest, BeforeAnyDiaryTheRabbitOnlyGreets) {
  bunny().alreadySecNum = true;  // whatever happened before
  TakePlays("Effects");
  Open();
  EXPECT_TRUE(CanvasOn(kPanel));
  EXPECT_EQ(Clicks(), 1);
  Seconds(1.6);
  EXPECT_NE(Message(), kGreeting) << "still typing after 1.6 s";
  EXPECT_FALSE(Message().empty());
  Seconds(0.12);
  EXPECT_EQ(Message(), kGreeting);
  Seconds(3);
  EXPECT_FALSE(Wishes());
  EXPECT_FALSE(Confirm());
}

TEST_F(BunnyTest, TheFirstDiaryWakesTheWishesAndTheCodeWishTellsTheRunsCode) {
  DropOnShelf(*Diary(0));
  ASSERT_EQ(shelf().collectCount, 2);
  Open();
  Seconds(0.5);
  EXPECT_FALSE(Wishes());
  Press(kPanel + "/TapArea");  // finishes the typing at once
  EXPECT_EQ(Message(), kOffer);
  EXPECT_TRUE(Wishes());

  // A wish, then "no": back to the offer, the choice kept.
  TakePlays("Effects");
  Press(kPanel + "/Wishes/Wish1");
  EXPECT_EQ(Clicks(), 1);
  EXPECT_FALSE(Wishes());
  EXPECT_FALSE(Confirm());
  Typed(12);
  EXPECT_EQ(Message(), kSure);
  EXPECT_TRUE(Confirm());
  Press(kPanel + "/Confirm/No");
  EXPECT_EQ(Clicks(), 1);
  EXPECT_FALSE(Confirm());
  EXPECT_EQ(bunny().negaigoto, 1);
  Typed(22);
  EXPECT_EQ(Message(), kOffer);
  EXPECT_TRUE(Wishes());

  Press(kPanel + "/Wishes/Wish0");
  Typed(12);
  TakePlays("Effects");
  Press(kPanel + "/Confirm/Yes");
  EXPECT_EQ(Clicks(), 1);
  EXPECT_FALSE(Confirm());
  EXPECT_TRUE(bunny().alreadySecNum);
  const std::string code = gm().secret_num_marge;
  ASSERT_FALSE(code.empty());
  // The bare code first, as the wish promises; then, on a line of its
  // own, where it goes (16 more letters with the line break).
  const std::string told = code + "\nそれが書斎の金庫の暗証番号だよ";
  Typed(code.size());
  EXPECT_EQ(Message(), code);
  Typed(16);
  EXPECT_EQ(Message(), told);

  // Every later visit types the code again, with no wishes.
  for (int visit = 0; visit < 2; ++visit) {
    Press(kPanel + "/Close");
    EXPECT_FALSE(CanvasOn(kPanel));
    EXPECT_EQ(Message(), "");
    Open();
    Typed(code.size() + 16);
    EXPECT_EQ(Message(), told);
    Seconds(2.5);
    EXPECT_FALSE(Wishes());
    EXPECT_FALSE(Confirm());
  }
}

TEST_F(BunnyTest, ClosingWhileTypingAndReopeningStartsOver) {
  shelf().collectCount = 2;
  Open();
  Seconds(1);
  Press(kPanel + "/Close");
  EXPECT_FALSE(CanvasOn(kPanel));
  EXPECT_EQ(Message(), "");
  EXPECT_FALSE(Wishes()) << "the finished typing's wishes are cleared with it";
  Open();
  Frames(1);
  EXPECT_LT(Message().size(), kOffer.size());
  EXPECT_FALSE(Wishes());
  Typed(22);
  EXPECT_EQ(Message(), kOffer);
  EXPECT_TRUE(Wishes());
}

TEST_F(BunnyTest, TheFarewellRunsSevenRepliesAndTheRabbitLeaves) {
  shelf().collectCount = 2;
  // The rabbit in focus, with its name and the use button.
  PlayerManager::instance()->pI->SetFocus(Find("/House/Bedroom/Rabbit")->GetComponent<Collider>(),
                                          true);
  Frames(1);
  ASSERT_TRUE(PlayerManager::instance()->fNameTxt->isEnabled());
  Open();
  Press(kPanel + "/TapArea");
  Press(kPanel + "/Wishes/Wish1");
  Press(kPanel + "/TapArea");
  Press(kPanel + "/Confirm/Yes");
  EXPECT_FALSE(Shown(kPanel + "/Close")) << "no way out during the farewell";
  EXPECT_FALSE(Confirm());

  const Bunny& b = bunny();
  std::vector<std::string> lines, replies;
  for (int guard = 0; guard < 20 && b.bbMesaNum < 15; ++guard) {
    Press(kPanel + "/TapArea");  // the rabbit's line stands complete
    lines.push_back(Message());
    if (b.bbMesaNum >= 15) break;
    ASSERT_TRUE(Reply());
    EXPECT_FALSE(Shown(kPanel + "/Close"));
    replies.push_back(TextAt(kPanel + "/Reply/Label"));
    Press(kPanel + "/Reply");
    EXPECT_FALSE(Reply());
  }
  EXPECT_EQ(b.bbMesaNum, 15);
  ASSERT_EQ(lines.size(), 8u);
  ASSERT_EQ(replies.size(), 7u);
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], b.BBMasage[2 * i]);
  for (size_t i = 0; i < replies.size(); ++i) EXPECT_EQ(replies[i], b.BBMasage[2 * i + 1]);
  EXPECT_EQ(lines[0], "・・・それはどういう意味だい？");
  EXPECT_EQ(replies[6], "もちろん、約束する");
  EXPECT_EQ(lines[7], "・・・約束だよ。　頼んだよ");

  EXPECT_FALSE(Reply());
  EXPECT_TRUE(Shown(kPanel + "/Close"));
  EXPECT_FALSE(Find("/House/Bedroom/Rabbit")->activeSelf());
  PlayerManager& pm = *PlayerManager::instance();
  EXPECT_FALSE(pm.btnG[8]->activeSelf());
  EXPECT_FALSE(pm.btnG[5]->activeSelf());
  EXPECT_FALSE(pm.fNameTxt->isEnabled());

  // Stray calls past the end read nothing beyond the conversation.
  for (int step : {0, 1}) {
    bunny().ByeBunny(step);
    Seconds(1);
    EXPECT_EQ(Message(), "");
  }
}

// Bumping into the toy rabbit: the buzzer, the hunter sent to the toy, the
// buzzer notice a second later; a bump while it still sounds sends the
// hunter and the notice again without restarting the buzzer.
TEST_F(ToyRabbitTest, BumpsLureTheHunterWithTheBuzzer) {
  Object* toy = Find("/House/Living/ToyRabbit");
  Object* player = &PlayerManager::instance()->object();
  AudioSource& buzzer = Source("Buzzer");
  PushesController* phone = PushesController::instance();
  ASSERT_NE(phone, nullptr);
  ASSERT_NE(EnemyMove::instance(), nullptr);
  ASSERT_FALSE(buzzer.isPlaying());

  Vec3 bumpedAt;
  auto bump = [&] {
    EnemyMove::instance()->SetState("wait", nullptr);
    EnemyMove::instance()->BunnyBuser = false;
    phone->DestroyPush();
    engine->audio().TakePlaybacks();
    // The toy dropped onto the player's feet.
    bumpedAt = player->transform().position() + Vec3{0, -0.5f, 0.25f};
    toy->transform().SetPosition(bumpedAt);
    toy->GetComponent<RigidBody>()->WakeUp();
    Frames(3);
  };
  int plays = 0, chimes = 0;
  auto count = [&] {
    for (auto& p : engine->audio().TakePlaybacks()) {
      plays += p.source == "/SoundMaster/Buzzer";
      chimes += p.clip == "pushenotifi";
    }
  };
  auto buzzerPlays = [&] {
    count();
    return plays;
  };
  // The text of the banner on the phone, if one is there.
  auto banner = [&]() -> std::string {
    for (const auto& b : phone->spawner->children())
      if (b->activeSelf() && b->child(1)) return b->child(1)->GetComponent<Text>()->text();
    return "";
  };
  const std::string notice = "防犯ブザー検知。ノクタがやって来ます";
  bump();
  EXPECT_TRUE(buzzer.isPlaying());
  EXPECT_EQ(buzzerPlays(), 1);
  EnemyMove& hunter = *EnemyMove::instance();
  EXPECT_EQ(hunter.state, EnemyState::Walk);
  EXPECT_TRUE(hunter.BunnyBuser);
  EXPECT_LT(Distance(hunter.destination, bumpedAt), 0.5f) << "sent to the toy";
  EXPECT_EQ(banner(), "") << "the banner comes a second later";
  Seconds(1);
  EXPECT_EQ(banner(), notice);
  count();
  EXPECT_EQ(chimes, 1);

  toy->transform().SetPosition({-7.4f, 0, 3.6f});  // off the player again
  Frames(3);
  ASSERT_TRUE(buzzer.isPlaying());
  plays = chimes = 0;
  bump();
  EXPECT_EQ(buzzerPlays(), 0) << "still sounding: not restarted";
  EXPECT_EQ(EnemyMove::instance()->state, EnemyState::Walk);
  EXPECT_TRUE(EnemyMove::instance()->BunnyBuser);
  Seconds(1);
  EXPECT_EQ(banner(), notice);
  count();
  EXPECT_EQ(chimes, 1);
}
