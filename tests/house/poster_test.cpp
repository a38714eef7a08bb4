// The poster's panel: the story and the small print, opened from the top
// each time however far it was scrolled.
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"
#include "game/player/PlayerManager.h"
#include "tests/house/DiaryFixture.h"

using namespace nocta;
using namespace nocta::test;

namespace {
using PosterTest = DiaryFixture;
const std::string kPanel = "/UI/Poster";
const std::string kView = kPanel + "/Sheet/View";
}  // namespace

TEST_F(PosterTest, ThePanelShowsTheStoryFromItsTopEachTimeItOpens) {
  EXPECT_EQ(
      TextAt(kView + "/Content/Story"),
      "「ねぇ知ってる？むかし、あの屋敷でゾンビの研究をしてたんだけど、研究チームの間で殺し合いが"
      "おきて研究がストップになったんだって。いま屋敷は廃墟になってて、誰も使ってないんだって。。"
      "。」好奇心から屋敷に忍び込んだあなたは、謝って起動した防犯対策プログラムによって屋敷に閉じ"
      "込められてしまいました。あなたは屋敷から無事に脱出することができるかな？");
  EXPECT_EQ(TextAt(kView + "/Content/Small"),
            "この公演はo月o日x県x市で開催されます。\nノクタがゲストへ危害を加えることは\n"
            "ありませんのでご安心ください。\n企画：Dariduzizuzadar");

  PlayerManager::instance()->DispPosterBtn(true);
  UiSystem& ui = engine->ui();
  Object& view = *Find(kView);
  Object& content = *Find(kView + "/Content");
  auto topGap = [&] { return ui.ScreenRect(view).top() - ui.ScreenRect(content).top(); };
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    TakePlays("Effects");
    Press("/Player/PlayScreen/Buttons/Poster");
    EXPECT_TRUE(CanvasOn(kPanel));
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(content.transform().localPosition(), (Vec3{0, 0, 0}));
    EXPECT_NEAR(topGap(), 0, 1e-3f) << "the first line at the top";
    // Scrolled down as far as it goes, as a drag would.
    content.transform().SetPosition(content.transform().position() + Vec3{0, 1000, 0});
    view.GetComponent<ScrollView>()->Clamp();
    Frames(1);
    EXPECT_LT(topGap(), -100) << "scrolled";
    Press(kPanel + "/Sheet/Close");
    EXPECT_FALSE(CanvasOn(kPanel));
    EXPECT_EQ(Clicks(), 1);
  }
}
