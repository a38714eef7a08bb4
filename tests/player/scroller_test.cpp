// Dealing the loose items out to their places, and the turning camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "game/GameTypes.h"
#include "game/player/CameraRoll.h"
#include "game/player/ItemScroller.h"

using namespace nocta;

namespace {
struct Scroller : ::testing::Test {
  Engine engine;
  void SetUp() override { RegisterGameTypes(); }

  struct Group {
    Object* root;
    std::vector<Object*> places, items;
  };
  // A root with `places` children spread along x, and `items` loose items.
  Group MakeGroup(const std::string& name, int places, int items, float itemYaw = 0) {
    Group g{engine.world().CreateObject(name), {}, {}};
    for (int i = 0; i < places; ++i) {
      Object* p = engine.world().CreateObject(name + "Place" + std::to_string(i), g.root);
      p->transform().SetPosition({static_cast<float>(i) * 2, 0, 5});
      p->transform().SetLocalEulerAngles({0, 30.0f * i, 0});
      g.places.push_back(p);
    }
    for (int i = 0; i < items; ++i) {
      Object* it = engine.world().CreateObject(name + "Item" + std::to_string(i));
      it->transform().SetPosition({-3, 1, static_cast<float>(i)});
      it->transform().SetLocalEulerAngles({0, itemYaw, 0});
      g.items.push_back(it);
    }
    return g;
  }
  static std::vector<Handle<Object>> Handles(const std::vector<Object*>& v) {
    return {v.begin(), v.end()};
  }
  ItemScroller& MakeScroller(Group& a, Group& b, Group& c) {
    auto& s = engine.world().CreateObject("ItemScroller")->AddComponent<ItemScroller>();
    s.scrolItemsPlaceRoot = a.root;
    s.scrolPlace.resize(a.places.size());
    s.scrolItem = Handles(a.items);
    s.zItemsPlaceRoot = b.root;
    s.zPlace.resize(b.places.size());
    s.zItem = Handles(b.items);
    s.yPicItemsPlaceRoot = c.root;
    s.yPicPlace.resize(c.places.size());
    s.yPicItem = Handles(c.items);
    return s;
  }
  // Index of the place each item sits in, as a string ("2031").
  static std::string Assignment(const Group& g) {
    std::string s;
    for (Object* it : g.items)
      for (size_t p = 0; p < g.places.size(); ++p)
        if (it->parent() == g.places[p]) s += static_cast<char>('0' + p);
    return s;
  }
};
}  // namespace

TEST_F(Scroller, DealsEachGroupToDistinctPlacesOfItsOwn) {
  // Items turned 45 degrees; places turned 0, 30, 60 ... degrees.
  Group a = MakeGroup("A", 4, 4, 45), b = MakeGroup("B", 5, 3, 45), c = MakeGroup("C", 2, 2);
  MakeScroller(a, b, c);
  engine.Frame(1.0f / 60);  // dealt before the first frame's updates
  for (Group* g : {&a, &b, &c}) {
    std::string where = Assignment(*g);
    ASSERT_EQ(where.size(), g->items.size()) << "every item sits in a place of its group";
    EXPECT_EQ(std::set<char>(where.begin(), where.end()).size(), where.size()) << "distinct places";
    for (Object* it : g->items) {
      EXPECT_EQ(it->transform().localPosition(), (Vec3{0, 0, 0}));
      EXPECT_NEAR(it->transform().position().x, it->parent()->transform().position().x, 1e-5);
    }
  }
  // Groups 1 and 2 keep the items' own turn in the world.
  for (Group* g : {&a, &b})
    for (Object* it : g->items)
      EXPECT_LT(Angle(it->transform().rotation(), Quat::Euler(0, 45, 0)), 0.01f);
}

TEST_F(Scroller, EveryAssignmentOccursOverManyRuns) {
  std::set<std::string> full, partial;
  for (int run = 0; run < 400; ++run) {
    Random::Seed(run);
    Group a = MakeGroup("A" + std::to_string(run), 4, 4);
    Group b = MakeGroup("B" + std::to_string(run), 5, 3);
    Group c = MakeGroup("C" + std::to_string(run), 0, 0);
    MakeScroller(a, b, c).ShuffleItem();
    full.insert(Assignment(a));
    // Which places stay empty varies too.
    std::string used = Assignment(b);
    std::sort(used.begin(), used.end());
    partial.insert(used);
  }
  EXPECT_EQ(full.size(), 24u) << "4! orders of four items";
  EXPECT_EQ(partial.size(), 10u) << "5 choose 3 sets of filled places";
}

TEST_F(Scroller, PicturesFaceTheirPlace) {
  Group a = MakeGroup("A", 0, 0), b = MakeGroup("B", 0, 0), c = MakeGroup("C", 3, 3, 0);
  auto& s = MakeScroller(a, b, c);
  // Each picture turned 90 degrees about the vertical relative to the world.
  for (Object* it : c.items) it->transform().SetEulerAngles({0, 90, 0});
  s.ShuffleItem();
  for (Object* it : c.items) {
    Object* place = it->parent();
    ASSERT_NE(place, nullptr);
    EXPECT_LT(Angle(it->transform().rotation(), place->transform().rotation()), 0.01f);
  }
}

TEST_F(Scroller, BrokenArraysStopTheDealing) {
  // Group 1's item array is longer than its places: its first items are
  // dealt, the rest and the groups after it stay where the scene put them.
  Group a = MakeGroup("A", 2, 3), b = MakeGroup("B", 2, 2), c = MakeGroup("C", 2, 2);
  auto& s = MakeScroller(a, b, c);
  s.ShuffleItem();
  EXPECT_NE(a.items[0]->parent(), nullptr);
  EXPECT_NE(a.items[1]->parent(), nullptr);
  EXPECT_EQ(a.items[2]->parent(), nullptr);
  for (Object* it : b.items) EXPECT_EQ(it->parent(), nullptr);
  // A place array shorter than the root's children deals nothing of it.
  Group d = MakeGroup("D", 3, 1), e = MakeGroup("E", 1, 1), f = MakeGroup("F", 1, 1);
  auto& s2 = MakeScroller(d, e, f);
  s2.scrolPlace.resize(2);
  s2.ShuffleItem();
  EXPECT_EQ(d.items[0]->parent(), nullptr);
  EXPECT_EQ(e.items[0]->parent(), nullptr);
}

TEST_F(Scroller, CameraRollTurnsPerPhysicsStep) {
  Object* cam = engine.world().CreateObject("DisplayCamera");
  cam->AddComponent<CameraRoll>();
  // 30 frames a second: 50 steps in a second whatever the frame rate.
  for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 30);
  EXPECT_NEAR(engine.time().time, 1.0, 1e-6);
  EXPECT_NEAR(cam->transform().localEulerAngles().y, 50, 1e-2);
}
