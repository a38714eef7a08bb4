// The phone: notification texts and the security level, one banner at a
// time, the banner's slide, tap and flick, and the buzzer notice.
#include <set>

#include "game/enemy/Pushes.h"
#include "game/player/HouseLinks.h"
#include "tests/enemy/PhoneFixture.h"

namespace nocta::test {
namespace {

const std::string kLevel1 = "スタート部屋から出たことをノクタが確認しました";
const std::string kLevel2 = "防犯レベル2発令。索敵範囲拡大。第2形態。注意してください";
const std::string kLevel3 = "防犯レベル3発令。索敵範囲拡大。第3形態。十分に注意してください";
const std::string kLevel4 = "防犯レベル4発令。索敵範囲拡大。第4形態。危険です";
const std::string kChase = "ノクタに探知されました。逃げてください";
const std::string kBuzzer = "防犯ブザー検知。ノクタがやって来ます";
const std::string kNews0 =
    "【速報】x県x市で殺人事件発生。犯人は逃走中。付近の方々は十分に注意してください";
const std::string kGameOver = "ノクタがゲストへ危害を加えることはありません";

using PhoneTest = PhoneFixture;

// The text and the hunter's extra heads of an alarm notification follow
// the count before the call: three of each level, then level 4 for good,
// the count stopping at 10.
TEST_F(PhoneTest, AlarmNotificationsEscalateFromAReset) {
  Frames(1);  // the hunter is spawned
  pc().angryCount = 7;
  pc().PushMasage();
  ASSERT_EQ(Heads(), 2);
  pc().ResetATrigger();
  EXPECT_EQ(Heads(), 0);
  struct Step {
    const std::string& text;
    int heads;
  };
  const Step expected[] = {{kLevel1, 0}, {kLevel1, 0}, {kLevel1, 0}, {kLevel2, 1},
                           {kLevel2, 1}, {kLevel2, 1}, {kLevel3, 2}, {kLevel3, 2},
                           {kLevel3, 2}, {kLevel4, 3}, {kLevel4, 3}, {kLevel4, 3}};
  for (int n = 0; n < 12; ++n) {
    pc().PushMasage();
    EXPECT_EQ(pc().pushtext, expected[n].text) << "notification " << n + 1;
    EXPECT_EQ(Shown(), expected[n].text) << "notification " << n + 1;
    EXPECT_EQ(Heads(), expected[n].heads) << "notification " << n + 1;
    EXPECT_EQ(pc().angryCount, std::min(n + 1, 10)) << "notification " << n + 1;
    Frames(1);
  }
}

// A chase changes no heads: they catch up at the next alarm, then level 4.
TEST_F(PhoneTest, ChaseGoesToTheTopAndTheStartRoomResets) {
  Frames(1);
  pc().PushMasage();
  pc().ChaseMasage();
  EXPECT_EQ(Shown(), kChase);
  EXPECT_EQ(pc().angryCount, 10);
  EXPECT_EQ(Heads(), 0);
  pc().PushMasage();
  EXPECT_EQ(Shown(), kLevel4);
  EXPECT_EQ(Heads(), 3);
  EXPECT_EQ(pc().angryCount, 10);

  // Any of its three texts; the reset comes with each.
  const std::vector<std::string> goback{"ノクタはスタート部屋に入れません",
                                        "気になるところにフォーカスをあて、タップしみましょう",
                                        "ノクタは通常形態です"};
  std::set<std::string> seen;
  for (int i = 0; i < 40; ++i) {
    pc().angryCount = 6;
    pc().GobackMasage();
    EXPECT_EQ(pc().angryCount, 0);
    seen.insert(Shown());
  }
  EXPECT_EQ(seen, std::set<std::string>(goback.begin(), goback.end()));
  EXPECT_EQ(Heads(), 0);
  pc().PushMasage();
  EXPECT_EQ(Shown(), kLevel1);
}

// A new notice replaces the banner on screen, with a chime each, even when
// several come in one frame; news comes on its own template.
TEST_F(PhoneTest, OneBannerAtATime) {
  TakeSounds();
  pc().PushMasage();
  Frames(1);
  pc().GogaiMassage(0);
  ASSERT_EQ(Banners().size(), 1u);
  EXPECT_EQ(Banners()[0]->name(), "PushNews");
  EXPECT_EQ(Shown(), kNews0);

  pc().ChaseMasage();
  pc().GameoveMassage();
  EXPECT_EQ(Shown(), kGameOver);
  Frames(1);
  EXPECT_EQ(spawner().children().size(), 1u);
  EXPECT_EQ(Banners()[0]->name(), "PushBanner");
  EXPECT_EQ(TakeSounds().chimes, 4);

  pc().GogaiMassage(3);  // no such news item: nothing changes
  EXPECT_EQ(Shown(), kGameOver);
  pc().DestroyPush();
  EXPECT_EQ(Shown(), "");
  pc().DestroyPush();  // nothing left to remove
  Frames(1);
  EXPECT_TRUE(spawner().children().empty());
  EXPECT_EQ(TakeSounds().chimes, 0);
}

// From where the template puts it to 240 below the spawner in 0.5 s from
// the banner's first frame.
TEST_F(PhoneTest, BannerSlidesIntoPlace) {
  pc().PushMasage();
  Object& banner = *Banners()[0];
  EXPECT_EQ(banner.transform().localPosition(), (Vec3{230, -240, 0}));
  Frames(1);  // the banner starts: the slide begins
  EXPECT_EQ(banner.transform().localPosition(), (Vec3{230, -240, 0}));
  Frames(15);
  float x = banner.transform().localPosition().x;
  EXPECT_GT(x, 0);
  EXPECT_LT(x, 230 * 0.5f) << "eased out: more than half the way at half the time";
  Frames(15);
  EXPECT_EQ(banner.transform().localPosition(), Pushes::kRest);
  Frames(10);
  EXPECT_EQ(banner.transform().localPosition(), Pushes::kRest);
}

// A tap dismisses the banner with the click; a flick up carries it into the
// phone's status bar, which removes it; dragged elsewhere it slides back.
TEST_F(PhoneTest, TapAndFlickDismissABanner) {
  Seconds(1.5);  // the loading curtain takes every touch until it lifts
  pc().PushMasage();
  Frames(31);
  Vec2 at = Centre(*Banners()[0]);
  TakeSounds();
  Down(at);
  Move(at + Vec2{5, 5});  // a wobbling finger still taps
  Up(at + Vec2{5, 5});
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(TakeSounds().clicks, 1);

  pc().PushMasage();
  Frames(31);
  Object& banner = *Banners()[0];
  Down(at);
  Move(at + Vec2{0, -60});
  EXPECT_EQ(Centre(banner).y, at.y - 60) << "follows the finger";
  Up(at + Vec2{0, -60});
  Frames(30);
  EXPECT_EQ(banner.transform().localPosition(), Pushes::kRest) << "slid back";

  Down(at);
  Move(at + Vec2{0, 40});
  EXPECT_EQ(Shown(), kLevel1) << "not yet in the status bar";
  Move(at + Vec2{0, 80});
  Frames(1);
  EXPECT_TRUE(spawner().children().empty());
  Up(at + Vec2{0, 80});
  EXPECT_EQ(TakeSounds().clicks, 0);
}

// Only banners: another rectangle reaching the status bar stays.
TEST_F(PhoneTest, StatusBarRemovesOnlyBanners) {
  pc().PushMasage();
  Frames(31);
  Object& banner = *Banners()[0];
  banner.SetTag("Untagged");
  Object* bar = Find("/UI/Phone/Body/Screen/StatusBar");
  banner.transform().SetPosition(bar->transform().position());
  Frames(2);
  EXPECT_FALSE(banner.isDestroyed());
  banner.SetTag("PushesUI");
  banner.transform().SetPosition(bar->transform().position() + Vec3{0, -200, 0});
  Frames(2);
  banner.transform().SetPosition(bar->transform().position());
  Frames(2);
  EXPECT_TRUE(spawner().children().empty());
}

// The buzzer banner comes a second later with the buzzer's own text, even
// when another notice came in between; it belongs to the component that
// started it and ends with that component's object.
TEST_F(PhoneTest, BuzzerBannerKeepsItsOwnText) {
  StartBuzzerNotice(nullptr);
  EXPECT_EQ(pc().pushtext, kBuzzer);
  EXPECT_EQ(Shown(), "");
  Seconds(0.5);
  pc().GogaiMassage(0);
  Seconds(0.45);
  EXPECT_EQ(Shown(), kNews0);
  Seconds(0.05);
  EXPECT_EQ(Shown(), kBuzzer);
  EXPECT_EQ(pc().pushtext, kBuzzer);

  Object* lure = engine->world().CreateObject("Lure");
  StartBuzzerNotice(&lure->AddComponent<Pushes>());
  Seconds(0.5);
  pc().PushMasage();
  engine->world().Destroy(lure);
  Seconds(1);
  EXPECT_EQ(Shown(), kLevel1);
}

}  // namespace
}  // namespace nocta::test
