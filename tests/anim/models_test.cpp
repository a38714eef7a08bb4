// The shipped character models: the paths others wire to exist, every clip
// animates bones the model has, every trigger plays, and the hunter's head
// follows a target without its bend piling up.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/core/Content.h"
#include "game/GameTypes.h"
#include "game/enemy/HeadLookController.h"

using namespace nocta;

namespace {

struct ModelsTest : ::testing::Test {
  Engine engine;
  ModelsTest() { RegisterGameTypes(); }
  Object* Spawn(const char* name) {
    return engine.content().Spawn(engine.content().GetPrefab(std::string("models/") + name),
                                  nullptr);
  }
  void Seconds(float s) {
    for (int i = 0; i < std::lround(s * 60); ++i) engine.Frame(1.0f / 60);
  }
};

bool Finite(const Quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

TEST_F(ModelsTest, EveryStateOfEveryModelPlaysOnItsOwnBones) {
  struct Model {
    const char* name;
    std::vector<std::string> triggers;
  };
  const Model models[] = {
      {"HunterModel", {"isWalk", "isView", "isAttack", "isSad", "isIdle", "isDead"}},
      {"ZombieModel", {"isWalk", "isIdle", "isDead"}},
      {"ZombieModelHeaded", {"isWalk", "isIdle", "isDead"}},
      {"HoneyModel", {"isWalk", "isSad", "isIdle"}},
  };
  for (const Model& m : models) {
    SCOPED_TRACE(m.name);
    Object* model = Spawn(m.name);
    auto* animator = model->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->state(), "Idle");
    for (const AnimatorState& s : animator->states) {
      ASSERT_TRUE(s.clip) << s.name;
      for (const AnimClip::Track& t : s.clip.clip->tracks())
        EXPECT_NE(model->Find(t.path), nullptr) << s.name << ": " << t.path;
    }
    for (const AnimatorLayer& l : animator->layers) {
      ASSERT_TRUE(l.clip) << l.name;
      for (const AnimClip::Track& t : l.clip.clip->tracks())
        EXPECT_NE(model->Find(t.path), nullptr) << l.name << ": " << t.path;
    }
    for (const std::string& trigger : m.triggers) {
      animator->SetTrigger(trigger);
      Seconds(1.5f);
      EXPECT_EQ(animator->state(), trigger.substr(2)) << trigger;
      Object* head = model->Find("Hips/Spine/Chest/Neck/Head");
      ASSERT_NE(head, nullptr);
      EXPECT_TRUE(Finite(head->transform().rotation())) << trigger;
    }
    engine.world().DestroyImmediate(model);
  }
}

TEST_F(ModelsTest, TheWiredPathsAreThere) {
  Object* hunter = Spawn("HunterModel");
  for (const char* path : {"Hips/Spine/Chest/ExtraHead1", "Hips/Spine/Chest/ExtraHead2",
                           "Hips/Spine/Chest/ExtraHead3"}) {
    ASSERT_NE(hunter->Find(path), nullptr) << path;
    EXPECT_FALSE(hunter->Find(path)->activeSelf()) << path;
  }
  ASSERT_NE(hunter->Find("Eye"), nullptr);
  EXPECT_NEAR(hunter->Find("Eye")->transform().position().y, 2.1f, 1e-5);
  // The zombie's head is missing until it is given; the headed one has it.
  Object* zombie = Spawn("ZombieModel");
  Object* headed = Spawn("ZombieModelHeaded");
  const char* socket = "Hips/Spine/Chest/Neck/Head/Face";
  ASSERT_NE(zombie->Find(socket), nullptr);
  EXPECT_FALSE(zombie->Find(socket)->activeSelf());
  EXPECT_TRUE(headed->Find(socket)->activeSelf());
  EXPECT_NE(zombie->GetComponent<HeadLookController>(), nullptr);
}

// A target to the hunter's right, in its idle: the head turns most of the way
// (the spine a little, the neck the rest) and, as the animator lays a fresh
// pose under the bend every frame, holds there.
TEST_F(ModelsTest, TheHuntersHeadFollowsItsTarget) {
  Object* hunter = Spawn("HunterModel");
  Object* head = hunter->Find("Hips/Spine/Chest/Neck/Head");
  auto& look = *hunter->GetComponent<HeadLookController>();
  look.target = head->transform().position() + Vec3{4, 0, 0};
  Seconds(3);
  auto yaw = [&] {
    Vec3 f = head->transform().forward();
    return std::atan2(f.x, f.z) * kRad2Deg;
  };
  float settled = yaw();
  EXPECT_GT(settled, 55);
  EXPECT_LT(settled, 85);
  Seconds(3);  // one idle cycle later
  EXPECT_NEAR(yaw(), settled, 1);
  // Turned to its left, it follows there.
  look.target = head->transform().position() + Vec3{-4, 0, 0};
  Seconds(3);
  EXPECT_NEAR(yaw(), -settled, 8);
}

}  // namespace
