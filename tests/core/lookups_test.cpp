// Component lookups are answered from a cache: after any change to the tree
// the answer must be what a fresh search of the tree gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestComponents.h"

using namespace nocta;
using test::Quiet;
using test::Recorder;

namespace {

// The search without any cache: depth first through the active scene, then
// the persistent one.
template <class T>
T* Search(World& world) {
  for (Scene* s : {&world.activeScene(), &world.persistentScene()})
    for (auto& r : s->roots()) {
      std::vector<T*> found;
      r->GetComponentsInChildren(found, false);
      for (T* t : found)
        if (t->isActiveAndEnabled()) return t;
    }
  return nullptr;
}

// Asks for a Recorder from its own callbacks, while the tree is changing.
class Asker : public Component {
  NOCTA_COMPONENT(Asker)
 public:
  void Created() override { Ask(); }
  void Disabled() override { Ask(); }
  void Destroyed() override { Ask(); }
  std::vector<std::string> mismatches;

 private:
  void Ask() {
    World& w = object().world();
    Recorder* cached = w.FindComponent<Recorder>();
    if (cached != Search<Recorder>(w)) mismatches.push_back(object().name());
  }
};
void Asker::Describe(TypeBuilder<Asker>&) {}

struct CachedLookups : ::testing::Test {
  Engine engine;
  World& world = engine.world();
  void SetUp() override { test::RegisterTestTypes(); }
};

}  // namespace

TEST_F(CachedLookups, CachedAnswersFollowEveryChangeOfTheTree) {
  Object* a = world.CreateObject("a");
  Object* b = world.CreateObject("b");
  Object* bChild = world.CreateObject("bChild", b);
  Recorder* late = nullptr;
  Object* spawned = nullptr;
  // Each step changes the tree after both types were asked for (so the
  // cache holds an answer), and the answers are then checked.
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"a component on an object", [&] { a->AddComponent<Recorder>(); }},
      {"one deeper, later in order", [&] { bChild->AddComponent<Recorder>(); }},
      {"a second type", [&] { bChild->AddComponent<Quiet>(); }},
      {"the first one disabled", [&] { a->GetComponent<Recorder>()->SetEnabled(false); }},
      {"enabled again", [&] { a->GetComponent<Recorder>()->SetEnabled(true); }},
      {"its object switched off", [&] { a->SetActive(false); }},
      {"the parent of the next switched off", [&] { b->SetActive(false); }},
      {"both back on", [&] { a->SetActive(true), b->SetActive(true); }},
      {"a new object ahead in order",
       [&] { late = &world.CreateObject("late", a)->AddComponent<Recorder>(); }},
      {"the first component removed at the end of the frame",
       [&] { a->DestroyComponent(a->GetComponent<Recorder>()), engine.Frame(1.0f / 60); }},
      {"the object ahead destroyed now", [&] { world.DestroyImmediate(&late->object()); }},
      {"a second one, last in order", [&] { b->AddComponent<Recorder>(); }},
      {"a deeper one moved in front", [&] { bChild->transform().SetParent(&a->transform()); }},
      {"the front one destroyed at the end of the frame",
       [&] { world.Destroy(bChild), engine.Frame(1.0f / 60); }},
      {"one spawned inactive",
       [&] {
         auto d = world.NewDetached("spawned");
         d->SetActive(false);
         d->AddComponent<Recorder>();
         spawned = world.Adopt(std::move(d), nullptr);
       }},
      {"then switched on", [&] { spawned->SetActive(true); }},
      {"made persistent, behind the one left in the scene", [&] { world.MarkPersistent(b); }},
      {"the scene replaced: only the persistent one is left",
       [&] { world.ReplaceScene(std::make_unique<Scene>("next"), {}); }},
  };
  for (auto& [what, change] : steps) {
    world.FindComponent<Recorder>();
    world.FindComponent<Quiet>();
    change();
    EXPECT_EQ(world.FindComponent<Recorder>(), Search<Recorder>(world)) << what;
    EXPECT_EQ(world.FindComponent<Quiet>(), Search<Quiet>(world)) << what;
  }
  ASSERT_NE(world.FindComponent<Recorder>(), nullptr);
  EXPECT_EQ(&world.FindComponent<Recorder>()->object(), b);
}

TEST_F(CachedLookups, AnswersInsideCallbacksSeeTheTreeAsItIsThen) {
  // The parent's callbacks run while its children still count as active
  // themselves; a search already skips them, and so must the cache.
  Object* parent = world.CreateObject("parent");
  Object* child = world.CreateObject("child", parent);
  child->AddComponent<Recorder>();
  auto& asker = parent->AddComponent<Asker>();
  ASSERT_EQ(world.FindComponent<Recorder>(), child->GetComponent<Recorder>());
  parent->SetActive(false);
  parent->SetActive(true);
  ASSERT_EQ(world.FindComponent<Recorder>(), child->GetComponent<Recorder>());
  world.DestroyImmediate(parent);
  EXPECT_EQ(asker.mismatches, std::vector<std::string>{});
  EXPECT_EQ(world.FindComponent<Recorder>(), nullptr);
}
