// World placement is cached: every way a transform or an ancestor can move
// must reach the cached world values of everything below it.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/World.h"

using namespace nocta;

namespace {
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct Chain : ::testing::Test {
  World world;
  Object* root = world.CreateObject("root");
  Object* mid = world.CreateObject("mid", root);
  Object* leaf = world.CreateObject("leaf", mid);
  void SetUp() override {
    mid->transform().SetLocalPosition({0, 0, 1});
    leaf->transform().SetLocalPosition({1, 0, 0});
    ExpectNear(leaf->transform().position(), {1, 0, 1});  // cached from here on
  }
};
}  // namespace

TEST_F(Chain, EveryKindOfAncestorWriteReachesTheLeaf) {
  root->transform().SetLocalPosition({0, 2, 0});
  ExpectNear(leaf->transform().position(), {1, 2, 1});

  root->transform().SetLocalEulerAngles({0, 90, 0});  // right becomes back
  ExpectNear(leaf->transform().position(), {1, 2, -1});
  ExpectNear(leaf->transform().forward(), {1, 0, 0});

  root->transform().SetLocalRotation(Quat());
  mid->transform().SetLocalScale({2, 2, 2});
  ExpectNear(leaf->transform().position(), {2, 2, 1});
  ExpectNear(leaf->transform().lossyScale(), {2, 2, 2});

  mid->transform().Rotate({0, 1, 0}, 90);
  ExpectNear(leaf->transform().position(), {0, 2, -1});

  // A world write on the middle moves the leaf with it.
  mid->transform().SetPosition({5, 0, 0});
  ExpectNear(leaf->transform().position(), {5, 0, -2});
}

TEST_F(Chain, ASecondWriteAfterAReadOfAnotherBranchStillReachesTheLeaf) {
  // The middle is read fresh through a sibling, the leaf stays stale:
  // the next write to the root must not stop at the fresh middle.
  Object* sibling = world.CreateObject("sibling", mid);
  root->transform().SetLocalPosition({0, 1, 0});
  ExpectNear(sibling->transform().position(), {0, 1, 1});
  root->transform().SetLocalPosition({0, 3, 0});
  ExpectNear(leaf->transform().position(), {1, 3, 1});
}

TEST_F(Chain, ReparentingKeepsOrDropsTheWorldPlacement) {
  Object* other = world.CreateObject("other");
  other->transform().SetLocalPosition({10, 0, 0});
  leaf->transform().SetParent(&other->transform(), true);
  ExpectNear(leaf->transform().position(), {1, 0, 1});
  ExpectNear(leaf->transform().localPosition(), {-9, 0, 1});

  leaf->transform().SetParent(&mid->transform(), false);  // local kept
  ExpectNear(leaf->transform().position(), {-9, 0, 2});
  other->transform().SetLocalPosition({0, 0, 0});  // no longer its parent
  ExpectNear(leaf->transform().position(), {-9, 0, 2});
}

TEST_F(Chain, VersionGrowsWhenTheWorldPlacementMayHaveChanged) {
  uint32_t v = leaf->transform().version();
  (void)leaf->transform().position();
  EXPECT_EQ(leaf->transform().version(), v);  // reads change nothing
  root->transform().SetLocalPosition({0, 1, 0});
  EXPECT_NE(leaf->transform().version(), v);
  v = leaf->transform().version();
  leaf->transform().SetParent(nullptr, true);
  EXPECT_NE(leaf->transform().version(), v);
}

TEST(TransformAdopt, ATreeBuiltDetachedTakesItsParentsPlacement) {
  World world;
  Object* holder = world.CreateObject("holder");
  holder->transform().SetLocalPosition({0, 5, 0});
  auto tree = world.NewDetached("tree");
  auto child = world.NewDetached("child");
  child->transform().SetLocalPosition({1, 0, 0});
  Object* c = child.get();
  World::AttachDetached(*tree, std::move(child));
  ExpectNear(c->transform().position(), {1, 0, 0});  // read before adoption
  world.Adopt(std::move(tree), holder);
  ExpectNear(c->transform().position(), {1, 5, 0});
}

// A placement that is not finite is refused where it enters: an assertion
// in debug builds, and in every build the old placement stays.
TEST(TransformWrites, NonFiniteValuesAreRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* name;
    std::function<void(Transform&)> write;
  } writes[] = {
      {"SetPosition",
       [&](Transform& t) {
         t.SetPosition({nan, 0, 0});
       }},
      {"SetLocalPosition",
       [&](Transform& t) {
         t.SetLocalPosition({0, inf, 0});
       }},
      {"SetRotation",
       [&](Transform& t) {
         t.SetRotation({0, nan, 0, 1});
       }},
      {"SetLocalRotation",
       [&](Transform& t) {
         t.SetLocalRotation({inf, 0, 0, 1});
       }},
      {"SetEulerAngles",
       [&](Transform& t) {
         t.SetEulerAngles({0, nan, 0});
       }},
      {"Rotate",
       [&](Transform& t) {
         t.Rotate({0, 1, 0}, inf);
       }},
      {"SetLocalScale",
       [&](Transform& t) {
         t.SetLocalScale({1, nan, 1});
       }},
  };
  for (const auto& w : writes) {
    SCOPED_TRACE(w.name);
    World world;
    Object* parent = world.CreateObject("parent");
    Object* o = world.CreateObject("o", parent);
    parent->transform().SetLocalPosition({1, 2, 3});
    o->transform().SetLocalPosition({0, 0, 1});
    o->transform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_DEBUG_DEATH(w.write(o->transform()), "not finite");
    ExpectNear(o->transform().position(), {1, 2, 4});
    ExpectNear(o->transform().forward(), {1, 0, 0});
    ExpectNear(o->transform().lossyScale(), {1, 1, 1});
  }
}
