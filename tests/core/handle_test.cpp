// Handles to reused slots: a slot freed by one object is taken by the next,
// and only the generation tells the old reference from the new one.
#include <gtest/gtest.h>

#include "engine/Engine.h"

using namespace nocta;

TEST(HandleTableTest, ReusedSlotTakesANewGeneration) {
  int first = 1, second = 2, third = 3;
  HandleTable::Id a = HandleTable::Acquire(&first);
  EXPECT_EQ(HandleTable::Resolve(a), &first);
  HandleTable::Release(a);
  EXPECT_EQ(HandleTable::Resolve(a), nullptr);

  HandleTable::Id b = HandleTable::Acquire(&second);
  EXPECT_EQ(b.index, a.index);  // the freed slot is taken again
  EXPECT_NE(b.generation, a.generation);
  EXPECT_EQ(HandleTable::Resolve(a), nullptr);  // the old reference stays empty
  EXPECT_EQ(HandleTable::Resolve(b), &second);

  // Releasing through a stale id is ignored: the slot's new owner keeps it,
  // and the slot is not handed out twice.
  HandleTable::Release(a);
  EXPECT_EQ(HandleTable::Resolve(b), &second);
  HandleTable::Id c = HandleTable::Acquire(&third);
  EXPECT_NE(c.index, b.index);
  EXPECT_EQ(HandleTable::Resolve(b), &second);
  HandleTable::Release(b);
  HandleTable::Release(c);
}

// The empty id and ids from nowhere are never released: slot 0 must stay
// "no slot", or a live object would read as empty.
TEST(HandleTableTest, ReleasingTheEmptyOrAnUnknownIdIsIgnored) {
  HandleTable::Release(HandleTable::Id{});
  HandleTable::Release(HandleTable::Id{1u << 30, 1});
  int target = 0;
  std::vector<HandleTable::Id> ids;
  for (int i = 0; i < 8; ++i) ids.push_back(HandleTable::Acquire(&target));
  for (const auto& id : ids) {
    EXPECT_NE(id.index, 0u);
    EXPECT_EQ(HandleTable::Resolve(id), &target);
  }
  EXPECT_EQ(HandleTable::Resolve(HandleTable::Id{}), nullptr);
  for (const auto& id : ids) HandleTable::Release(id);
}

TEST(HandleTableTest, HandleToADestroyedObjectNeverReachesItsSuccessor) {
  Engine engine;
  World& world = engine.world();
  Object* old = world.CreateObject("old");
  Handle<Object> stale(old);
  world.DestroyImmediate(old);
  engine.Frame(1.0f / 60);  // the memory goes too
  // Made until one of them lands in the old object's slot.
  std::vector<Handle<Object>> fresh;
  for (int i = 0; i < 64 && (fresh.empty() || fresh.back().id().index != stale.id().index); ++i)
    fresh.emplace_back(world.CreateObject("new" + std::to_string(i)));
  ASSERT_EQ(fresh.back().id().index, stale.id().index);
  EXPECT_FALSE(stale);
  EXPECT_EQ(stale.get(), nullptr);
  EXPECT_TRUE(fresh.back());
  EXPECT_FALSE(stale == fresh.back());
  EXPECT_TRUE(stale.wasSet());
}
