// A phone's notch, status bar and home indicator: with safe-area insets
// every button, slider and unmasked label of the title and of the stage's
// screens lies in the safe part of the screen, while the shades that dim
// the game still cover all of it.
#include <string>
#include <vector>

#include "StageFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "game/flow/PauseMenu.h"
#include "game/flow/TitleMaster.h"
#include "game/player/PlayerManager.h"

using namespace nocta;
using test::StageFixture;

namespace {

struct Phone {
  const char* name;
  Vec2 screen;
  UiInsets safe;
};
// Landscape with the cut-out on either side (and the home indicator
// below), and upright with a status bar and a home indicator.
const Phone kPhones[] = {
    {"notch left", {844, 390}, {47, 0, 0, 21}},
    {"notch right", {844, 390}, {0, 0, 47, 21}},
    {"upright", {390, 844}, {0, 47, 0, 34}},
};

bool Inside(const UiRect& r, const UiRect& in) {
  constexpr float kEps = 0.5f;
  return r.x >= in.x - kEps && r.y >= in.y - kEps && r.right() <= in.right() + kEps &&
         r.top() <= in.top() + kEps;
}

struct Seen : UiVisitor {
  std::vector<std::pair<UiElement, bool>> all;  // with whether under a mask
  int masks = 0;
  bool Enter(const UiElement& e) override {
    all.push_back({e, masks > 0});
    if (e.mask) ++masks;
    return true;
  }
  void Leave(const UiElement& e) override {
    if (e.mask) --masks;
  }
};

struct SafeAreaTest : StageFixture {
  UiSystem& ui() { return engine->ui(); }
  void Use(const Phone& p) {
    ui().SetScreenSize(p.screen);
    ui().SetSafeArea(p.safe);
    Frames(2);
  }
  // A screen that shows none fails instead of passing for want of anything
  // to look at.
  void ExpectInsideSafeArea(const std::string& state) {
    Seen seen;
    for (Canvas* c : ui().canvases()) UiLayout::Walk(*c, ui().screen(), &seen);
    const UiRect safe = ui().safeRect();
    int checked = 0;
    for (const auto& [e, masked] : seen.all) {
      const bool text = e.text && !e.text->text().empty() && e.text->color.a > 0 && !masked;
      const bool slider = e.object->GetComponent<Slider>() != nullptr;
      if (!e.button && !text && !slider) continue;
      ++checked;
      EXPECT_TRUE(Inside(e.screen, safe)) << state << " " << e.object->Path();
    }
    EXPECT_GT(checked, 0) << state;
  }
  void ExpectCoversScreen(const std::string& path) {
    Seen seen;
    for (Canvas* c : ui().canvases()) UiLayout::Walk(*c, ui().screen(), &seen);
    const Object* o = Find(path);
    for (const auto& [e, masked] : seen.all)
      if (e.object == o) {
        const Vec2 size = ui().screenSize();
        EXPECT_TRUE(Inside({0, 0, size.x, size.y}, e.cover) &&
                    Inside(e.cover, {0, 0, size.x, size.y}))
            << path;
        return;
      }
    ADD_FAILURE() << path << " is not drawn";
  }
};

TEST_F(SafeAreaTest, TitleButtonsKeepClearOfTheInsets) {
  Start(1, "Title");
  Frames(2);
  for (const Phone& p : kPhones) {
    SCOPED_TRACE(p.name);
    Use(p);
    ExpectInsideSafeArea("title");
    Find("/TitleMaster")->GetComponent<TitleMaster>()->RequestReview();
    Frames(1);
    ExpectInsideSafeArea("review window");
    Find("/UI/Title/ReviewWindow/Panel/Close")->GetComponent<Button>()->Press();
    Frames(1);
  }
}

TEST_F(SafeAreaTest, StageScreensKeepClearOfTheInsets) {
  Start(1, "Stage1");
  Seconds(1.2);  // the loading curtain
  PlayerManager& pm = *PlayerManager::instance();
  for (const Phone& p : kPhones) {
    SCOPED_TRACE(p.name);
    Use(p);
    ExpectInsideSafeArea("touch");
    // Whether shown now or not: the stick's pad, the carried item's label.
    for (const char* path : {"/UI/Controls/MoveStick", "/Player/PlayScreen/Carried",
                             "/UI/Hud/PauseButton", "/Player/PlayScreen/HintButton"})
      EXPECT_TRUE(Inside(ui().ScreenRect(*Find(path)), ui().safeRect())) << path;
    for (auto& b : pm.btnG) b->SetActive(true);
    pm.suggestionG->SetActive(true);
    Frames(1);
    ExpectInsideSafeArea("action buttons");
    for (auto& b : pm.btnG) b->SetActive(false);
    pm.suggestionG->SetActive(false);

    Find("/Pause")->GetComponent<PauseMenu>()->Open();
    Frames(1);
    ExpectInsideSafeArea("pause");
    ExpectCoversScreen("/Pause/Menu/Shade");
    Find("/Pause")->GetComponent<PauseMenu>()->Resume();
    Frames(1);
  }
  gm().fin = true;
  gm().DispFinCanvas();
  Seconds(3);
  for (const Phone& p : kPhones) {
    SCOPED_TRACE(p.name);
    Use(p);
    ExpectInsideSafeArea("game over");
    ExpectCoversScreen("/UI/GameOver/Shade");
  }
}

}  // namespace
