// Animator states: triggers, cross-fades, looping and one-shot clips, the
// bones a state's clip leaves alone, and layers laid over the states.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/anim/AnimClip.h"
#include "engine/anim/Animator.h"

using namespace nocta;

namespace {

std::unique_ptr<AnimClip> Clip(const std::string& json, const std::string& name) {
  return AnimClip::Parse(Json::parse(json), name, name + ".json");
}

// A clip that holds bone `path` at a yaw.
std::unique_ptr<AnimClip> Hold(const std::string& path, float yaw, const std::string& name) {
  return Clip(R"({"length": 1, "loop": true, "tracks": [{"path": ")" + path +
                  R"(", "keys": [{"time": 0, "rotation": [0, )" + std::to_string(yaw) + ", 0]}]}]}",
              name);
}

float Yaw(Object* o) { return DeltaAngle(0, o->transform().localEulerAngles().y); }

struct AnimatorTest : ::testing::Test {
  Engine engine;
  Object* figure = engine.world().CreateObject("Figure");
  Object* arm = engine.world().CreateObject("Arm", figure);
  Object* leg = engine.world().CreateObject("Leg", figure);
  Animator& animator = figure->AddComponent<Animator>();
  std::vector<std::unique_ptr<AnimClip>> clips;

  void AddState(const std::string& name, const std::string& trigger, std::unique_ptr<AnimClip> clip,
                float fade = 0.2f) {
    AnimatorState s;
    s.name = name;
    s.trigger = trigger;
    s.clip.clip = clip.get();
    s.fade = fade;
    animator.states.push_back(s);
    clips.push_back(std::move(clip));
  }
  void Frames(int n, float dt = 0.05f) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
};

// Each trigger enters its state; 0.1 s into a 0.2 s fade the pose is halfway
// between the pose left and the new clip's, and at 0.2 s it is the clip's.
TEST_F(AnimatorTest, EachTriggerCrossFadesIntoItsState) {
  const char* triggers[] = {"isIdle", "isWalk", "isView", "isAttack", "isDead", "isSad"};
  for (int i = 0; i < 6; ++i)
    AddState(std::string(triggers[i] + 2), triggers[i], Hold("Arm", 10.0f * i, triggers[i]));
  Frames(1);
  EXPECT_EQ(animator.state(), "Idle");  // the first state, entered without a fade
  EXPECT_NEAR(Yaw(arm), 0, 1e-3);
  // Round twice, so every state is also left for another.
  for (int round = 0; round < 2; ++round)
    for (int i = round == 0 ? 1 : 0; i < 6; ++i) {
      SCOPED_TRACE(triggers[i]);
      float from = Yaw(arm);
      animator.SetTrigger(triggers[i]);
      Frames(1);
      EXPECT_EQ(animator.state(), std::string(triggers[i] + 2));
      EXPECT_FLOAT_EQ(animator.fadeWeight(), 0.25f);
      Frames(1);
      EXPECT_NEAR(Yaw(arm), (from + 10.0f * i) / 2, 1e-3);
      Frames(2);
      EXPECT_NEAR(Yaw(arm), 10.0f * i, 1e-3);
    }
}

// A fade broken off by the next trigger starts the new fade from the pose
// shown, not from either clip.
TEST_F(AnimatorTest, AnInterruptedFadeStartsFromThePoseShown) {
  AddState("Idle", "isIdle", Hold("Arm", 0, "a"));
  AddState("Walk", "isWalk", Hold("Arm", 40, "b"));
  AddState("Dead", "isDead", Hold("Arm", 80, "c"), 0.1f);
  Frames(1);
  animator.SetTrigger("isWalk");
  Frames(2);  // halfway: 20
  animator.SetTrigger("isDead");
  Frames(1);  // halfway from 20 to 80
  EXPECT_NEAR(Yaw(arm), 50, 1e-3);
}

TEST_F(AnimatorTest, LoopingClipsWrapAndOneShotsHoldTheirEnd) {
  const std::string keys = R"("tracks": [{"path": "Arm", "keys": [
      {"time": 0, "position": [0, 0, 0], "rotation": [0, 0, 0]},
      {"time": 1, "position": [0, 0, 2], "rotation": [0, 90, 0]}]}]})";
  struct Case {
    bool loop;
    int frames;  // of 0.25 s
    float yaw, z;
  };
  const Case cases[] = {{true, 2, 45, 1},  {true, 5, 22.5f, 0.5f}, {true, 11, 67.5f, 1.5f},
                        {false, 2, 45, 1}, {false, 5, 90, 2},      {false, 40, 90, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loop " << c.loop << ", frames " << c.frames);
    Object* figure = engine.world().CreateObject("Swinging");
    Object* arm = engine.world().CreateObject("Arm", figure);
    auto& a = figure->AddComponent<Animator>();
    auto clip = Clip(
        std::string(R"({"length": 1, "loop": )") + (c.loop ? "true, " : "false, ") + keys, "Swing");
    a.states.push_back({"Walk", "isWalk", ClipRef{clip.get()}, 0.2f, 1});
    for (int i = 0; i < c.frames; ++i) engine.Frame(0.25f);
    EXPECT_NEAR(Yaw(arm), c.yaw, 1e-3);
    EXPECT_NEAR(arm->transform().localPosition().z, c.z, 1e-4);
    engine.world().DestroyImmediate(figure);
  }
}

// A bone the current clip leaves alone goes back to its authored pose, so
// what a late update did to it never stays; a trigger of the playing state
// does not restart it; a trigger no state takes holds the pose.
TEST_F(AnimatorTest, BonesOutsideTheClipReturnToTheirAuthoredPose) {
  leg->transform().SetLocalEulerAngles({0, 15, 0});
  AddState("Walk", "isWalk",
           Clip(R"({"length": 2, "loop": true, "tracks": [
             {"path": "Arm", "keys": [{"time": 0, "rotation": [0, 0, 0]}, {"time": 2, "rotation": [0, 60, 0]}]},
             {"path": "Leg", "keys": [{"time": 0, "rotation": [0, 30, 0]}]}]})",
                "walk"),
           0.1f);
  AddState(
      "Idle", "isIdle",
      Clip(
          R"({"length": 1, "tracks": [{"path": "Arm", "keys": [{"time": 0, "rotation": [0, 5, 0]}]}]})",
          "idle"),
      0.1f);
  animator.SetTrigger("isWalk");  // from the idle it starts in
  Frames(4);
  EXPECT_NEAR(Yaw(leg), 30, 1e-3);
  EXPECT_NEAR(animator.stateTime(), 0.2f, 1e-5);
  animator.SetTrigger("isWalk");
  Frames(1);
  EXPECT_NEAR(animator.stateTime(), 0.25f, 1e-5);  // not restarted
  animator.SetTrigger("isIdle");
  Frames(2);
  EXPECT_NEAR(Yaw(leg), 15, 1e-3);
  leg->transform().SetLocalEulerAngles({0, 70, 0});  // a late update's bend
  Frames(1);
  EXPECT_NEAR(Yaw(leg), 15, 1e-3);
  animator.SetTrigger("isNothing");
  Frames(3);
  EXPECT_EQ(animator.state(), "isNothing");
  EXPECT_NEAR(Yaw(arm), 5, 1e-3);
  EXPECT_NEAR(Yaw(leg), 15, 1e-3);
}

// A layer's offset goes on top of whatever state plays, eased in and out
// over its fade (halfway through, half the offset), stays whole across a
// cross-fade between states (not laid on twice), and turns a bone no state
// keys from its authored pose.
TEST_F(AnimatorTest, ALayerAddsItsOffsetOverTheStatesAndFadesInAndOut) {
  leg->transform().SetLocalEulerAngles({0, 15, 0});
  AddState("Idle", "isIdle", Hold("Arm", 10, "idle"), 0.2f);
  AddState("Walk", "isWalk", Hold("Arm", 30, "walk"), 0.2f);
  auto lean = Clip(R"({"length": 1, "tracks": [
      {"path": "Arm", "keys": [{"time": 0, "rotation": [0, 40, 0]}]},
      {"path": "Leg", "keys": [{"time": 0, "rotation": [0, 20, 0]}]}]})",
                   "lean");
  animator.layers.push_back({"Lean", ClipRef{lean.get()}, 0.4f});
  Frames(1);
  EXPECT_NEAR(Yaw(arm), 10, 1e-3);
  animator.SetLayer("Lean", true);
  animator.SetLayer("Other", true);  // no such layer: nothing
  struct Step {
    const char* what;
    int frames;  // of 0.05 s
    float weight, arm, leg;
  };
  const Step steps[] = {{"a quarter in: eased", 2, 0.25f, 10 + 40 * 0.15625f, 15 + 20 * 0.15625f},
                        {"halfway in", 2, 0.5f, 30, 25},
                        {"in", 4, 1, 50, 35},
                        {"held", 10, 1, 50, 35}};
  for (const Step& st : steps) {
    SCOPED_TRACE(st.what);
    Frames(st.frames);
    EXPECT_NEAR(animator.layerWeight("Lean"), st.weight, 1e-4);
    EXPECT_NEAR(Yaw(arm), st.arm, 1e-2);
    EXPECT_NEAR(Yaw(leg), st.leg, 1e-2);
  }
  animator.SetTrigger("isWalk");
  Frames(2);  // halfway from idle to walk, the offset whole on top
  EXPECT_NEAR(Yaw(arm), 20 + 40, 1e-2);
  Frames(2);
  EXPECT_NEAR(Yaw(arm), 30 + 40, 1e-2);
  animator.SetLayer("Lean", false);
  Frames(4);
  EXPECT_NEAR(Yaw(arm), 30 + 20, 1e-2);
  Frames(4);
  EXPECT_NEAR(animator.layerWeight("Lean"), 0, 1e-6);
  EXPECT_NEAR(Yaw(arm), 30, 1e-3);
  EXPECT_NEAR(Yaw(leg), 15, 1e-3);
}

// A long run keeps only the latest triggers, yet still counts them all, and
// "since" reads stay right across the point where old ones are dropped.
TEST_F(AnimatorTest, TriggerHistoryKeepsTheLatestAndCountsAll) {
  const size_t total = Animator::kHistoryKept * 40 + 3;
  for (size_t i = 0; i < total; ++i) animator.SetTrigger("t" + std::to_string(i));
  EXPECT_EQ(animator.triggerCount(), total);
  ASSERT_EQ(animator.triggerHistory().size(), Animator::kHistoryKept);
  EXPECT_EQ(animator.triggerHistory().front(),
            "t" + std::to_string(total - Animator::kHistoryKept));
  EXPECT_EQ(animator.triggerHistory().back(), "t" + std::to_string(total - 1));
  EXPECT_EQ(
      animator.triggersSince(total - 2),
      (std::vector<std::string>{"t" + std::to_string(total - 2), "t" + std::to_string(total - 1)}));
  EXPECT_TRUE(animator.triggersSince(total).empty());
  // From before the kept history: as far back as it reaches.
  EXPECT_EQ(animator.triggersSince(0).size(), Animator::kHistoryKept);
}

}  // namespace
