#include <algorithm>
#include <functional>

#include "StageFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/flow/LoadingScene.h"

using namespace nocta;
using test::StageFixture;

namespace {

// Runs a check after everything else in each frame, so a test can see a
// scene's last frame before the scene load at the end of it replaces it.
class FrameProbe : public Component {
  NOCTA_COMPONENT(FrameProbe)
 public:
  std::function<void()> check;
  void LateUpdate() override {
    if (check) check();
  }
};
void FrameProbe::Describe(TypeBuilder<FrameProbe>&) {}

struct LogLines {
  std::vector<std::string> lines;
  LogLines() {
    Log::SetObserver([this](std::string_view m) { lines.emplace_back(m); });
  }
  ~LogLines() { Log::SetObserver(nullptr); }
  bool Any(const std::string& part) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
};

enum class Alpha { Full, Fading, Clear };

struct LoaderTest : StageFixture {
  void SetUp() override { Start(1, "Title"); }

  LoadingScene& loader() { return *Find("/Loader")->GetComponent<LoadingScene>(); }
  bool CanvasUp() { return Find("/Loader")->GetComponent<Canvas>()->isEnabled(); }
  // The alphas of the curtain, its text and the bar's three images.
  static std::vector<float> Alphas(const LoadingScene& l) {
    EXPECT_TRUE(l.fadeI1 && l.fadeT2 && l.fadeI3 && l.fadeI4 && l.fadeI5);
    if (!(l.fadeI1 && l.fadeT2 && l.fadeI3 && l.fadeI4 && l.fadeI5)) return {};
    return {l.fadeI1->color.a, l.fadeT2->color.a, l.fadeI3->color.a, l.fadeI4->color.a,
            l.fadeI5->color.a};
  }
  static bool Is(const std::vector<float>& alphas, Alpha want) {
    if (alphas.empty()) return false;
    for (float a : alphas) {
      bool ok = want == Alpha::Full ? a == 1 : want == Alpha::Clear ? a == 0 : a > 0 && a < 1;
      if (!ok) return false;
    }
    return true;
  }
  bool CurtainIs(Alpha want) { return Is(Alphas(loader()), want); }
  FrameProbe& Probe(std::function<void()> check) {
    auto& p = engine->world().CreateObject("Probe")->AddComponent<FrameProbe>();
    p.check = std::move(check);
    return p;
  }
  void RunUntilFrame(uint64_t frame) {
    while (engine->time().frame < frame) Frames(1);
  }
  // Frames until the scene called `name` is active (at most 60); how many.
  int FramesUntilScene(const std::string& name) {
    int n = 0;
    while (engine->scenes().activeSceneName() != name && n < 60) Frames(1), ++n;
    return n;
  }
};

// The pause and the wait after the fade run on game time, the fade itself
// on real time: at half speed the pause takes 1.6 s of frames of 1/60 s and
// the fade still 0.2 s.
TEST_F(LoaderTest, CurtainLiftsAfterAPauseWithARealTimeFade) {
  struct Check {
    uint64_t frame;
    bool canvasUp;
    Alpha alpha;
  };
  struct Case {
    float timeScale;
    std::vector<Check> checks;
  };
  const Case cases[] = {
      {1.0f,
       {{0, true, Alpha::Full},
        {46, true, Alpha::Full},
        {52, true, Alpha::Fading},
        {62, false, Alpha::Clear}}},
      {0.5f,
       {{94, true, Alpha::Full},
        {100, true, Alpha::Fading},
        {110, true, Alpha::Clear},
        {122, false, Alpha::Clear}}},
  };
  for (const Case& c : cases) {
    Start(1, "Title");
    engine->time().timeScale = c.timeScale;
    for (const Check& k : c.checks) {
      RunUntilFrame(k.frame);
      EXPECT_EQ(CanvasUp(), k.canvasUp) << "time scale " << c.timeScale << ", frame " << k.frame;
      EXPECT_TRUE(CurtainIs(k.alpha)) << "time scale " << c.timeScale << ", frame " << k.frame;
    }
  }
}

TEST_F(LoaderTest, LoadDropsTheCurtainAtOnceAfterFinishingTheTyping) {
  Frames(70);
  ASSERT_FALSE(CanvasUp());
  Text& label = *Find("/UI/Title/GameName")->GetComponent<Text>();
  bool curtainUpWhenTyped = true;
  engine->tweens().TypeText(label, "ノクタの館へ", 2).OnComplete([&] {
    curtainUpWhenTyped = CanvasUp();
  });
  Frames(3);
  ASSERT_NE(label.text(), "ノクタの館へ");
  loader().LoadNextScene("Stage1");
  EXPECT_EQ(label.text(), "ノクタの館へ");
  EXPECT_FALSE(curtainUpWhenTyped);
  EXPECT_EQ(engine->tweens().activeCount(), 0u);
  EXPECT_TRUE(CanvasUp());
  EXPECT_TRUE(CurtainIs(Alpha::Full));
  AudioSource& effects = Source("Effects");
  EXPECT_TRUE(effects.isPlaying());
  EXPECT_EQ(effects.clip->name, "drop");  // the click
  EXPECT_FLOAT_EQ(effects.pitch, 1.1f);
}

// The engine loads the stage in steps over several frames; the bar shows
// each step's progress, filling until the new scene takes over.
TEST_F(LoaderTest, BarFillsAsTheLoadGoesUntilTheNewSceneTakesOver) {
  Frames(70);
  Handle<LoadingScene> old(&loader());
  std::vector<float> shown, bar, engineProgress;
  Probe([&] {
    if (!old) return;
    shown.push_back(old->progressVal);
    bar.push_back(old->Slider ? old->Slider->value() : -1);
    engineProgress.push_back(old->async->progress());
  });
  old->LoadNextScene("Stage1");
  int frames = FramesUntilScene("Stage1");
  EXPECT_EQ(engine->scenes().activeSceneName(), "Stage1");
  EXPECT_FALSE(old);
  ASSERT_EQ(shown.size(), static_cast<size_t>(frames));
  ASSERT_GE(shown.size(), 4u);  // read, at least two batches, ready
  EXPECT_EQ(shown[0], 0);
  for (size_t i = 1; i < shown.size(); ++i) {
    EXPECT_GT(shown[i], shown[i - 1]) << i;
    EXPECT_FLOAT_EQ(shown[i], engineProgress[i] / LoadingScene::kFullAt) << i;
  }
  EXPECT_FLOAT_EQ(shown.back(), 0.9f / LoadingScene::kFullAt);
  EXPECT_EQ(bar, shown);
  // The new scene's own loader shows its curtain and lifts it in turn.
  EXPECT_TRUE(CanvasUp());
  EXPECT_TRUE(CurtainIs(Alpha::Full));
  Frames(62);
  EXPECT_FALSE(CanvasUp());
}

// A load asked for just before the curtain lift's fade: the lift must not
// raise the curtain over a scene that is about to go.
TEST_F(LoaderTest, CurtainStaysDownWhenALoadStartsDuringTheLift) {
  Frames(47);
  ASSERT_TRUE(CurtainIs(Alpha::Full));
  Handle<LoadingScene> old(&loader());
  std::vector<float> lowest;
  bool canvasAlwaysUp = true;
  Probe([&] {
    if (!old) return;
    auto a = Alphas(*old);
    lowest.push_back(*std::min_element(a.begin(), a.end()));
    canvasAlwaysUp = canvasAlwaysUp && old->object().GetComponent<Canvas>()->isEnabled();
  });
  old->LoadNextScene("Stage1");
  int frames = FramesUntilScene("Stage1");
  ASSERT_EQ(engine->scenes().activeSceneName(), "Stage1");
  EXPECT_EQ(lowest, std::vector<float>(frames, 1.0f));
  EXPECT_TRUE(canvasAlwaysUp);
}

TEST_F(LoaderTest, MissingSceneLiftsTheCurtainAgainAndStays) {
  LogLines log;
  Frames(70);
  Handle<LoadingScene> before(&loader());
  loader().LoadNextScene("NoSuchScene");
  EXPECT_TRUE(CanvasUp());
  EXPECT_TRUE(CurtainIs(Alpha::Full));
  EXPECT_TRUE(log.Any("NoSuchScene"));
  Frames(6);
  EXPECT_TRUE(CurtainIs(Alpha::Fading));
  Seconds(0.2);
  EXPECT_FALSE(CanvasUp());
  EXPECT_TRUE(CurtainIs(Alpha::Clear));
  EXPECT_EQ(engine->scenes().activeSceneName(), "Title");
  EXPECT_TRUE(before);
  // The loader still works afterwards.
  loader().LoadNextScene("Stage1");
  FramesUntilScene("Stage1");
  EXPECT_EQ(engine->scenes().activeSceneName(), "Stage1");
}

TEST_F(LoaderTest, SceneButtonsLeadToTheStageAndBackToTheTitle) {
  Frames(70);
  Find("/UI/Title/Start")->GetComponent<Button>()->Press();
  EXPECT_TRUE(CanvasUp());
  FramesUntilScene("Stage1");
  ASSERT_EQ(engine->scenes().activeSceneName(), "Stage1");
  Frames(70);
  gm().DispGoBackG();
  Find("/UI/GameOver/Panels/GiveUp/BackToTitle")->GetComponent<Button>()->Press();
  EXPECT_TRUE(CanvasUp());
  FramesUntilScene("Title");
  EXPECT_EQ(engine->scenes().activeSceneName(), "Title");
}

TEST_F(LoaderTest, FinishScreenHandsTheEndingToTheLoader) {
  Start(1, "Stage1");
  Frames(70);
  Handle<LoadingScene> stageLoader(&loader());
  ASSERT_EQ(gm().loadingScene.get(), stageLoader.get());
  double t0 = engine->time().time;
  gm().DispFin2Canvas(0);
  while (stageLoader && !stageLoader->async && engine->time().time - t0 < 5) Frames(1);
  ASSERT_TRUE(stageLoader);
  ASSERT_TRUE(stageLoader->async);
  EXPECT_EQ(stageLoader->async->sceneName(), "Ending");
  EXPECT_GT(engine->time().time - t0, 2.9);  // typed for 1 s, then 2 s on screen
}

}  // namespace
