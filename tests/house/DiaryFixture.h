#pragma once
// The shipped stage with the collection shelf, the rabbit's panel and the
// poster at hand: diaries found wherever the item scroller dealt them,
// dropped onto the shelf from above, and the panels' buttons pressed as a
// player would.
#include <string>

#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/house/Bunny.h"
#include "game/house/Shelf.h"
#include "game/player/ItemID.h"
#include "tests/flow/StageFixture.h"

namespace nocta::test {

struct DiaryFixture : StageFixture {
  void SetUp() override {
    StageFixture::SetUp();
    Frames(1);
  }

  Shelf& shelf() { return *Find("/House/Study/CollectionShelf")->GetComponent<Shelf>(); }
  Bunny& bunny() { return *Find("/UI/Rabbit")->GetComponent<Bunny>(); }

  // The item with that id (a collectable one, or not), wherever it lies.
  Object* Item(int n, bool collect) {
    Object* found = nullptr;
    engine->world().ForEachObject([&](Object& o) {
      ItemID* id = o.GetComponent<ItemID>();
      if (!found && !o.isDestroyed() && o.tag() == "Item" && id && id->collect == collect &&
          id->itemID == n)
        found = &o;
    });
    EXPECT_NE(found, nullptr) << "item " << n;
    return found;
  }
  Object* Diary(int n) { return Item(n, true); }
  // Lets `item` fall onto the shelf's top from just above it, and gives it
  // half a second to land.
  void DropOnShelf(Object& item) {
    Vec3 top = Find("/House/Study/CollectionShelf")->transform().position() + Vec3{0, 1.3f, 0};
    item.transform().SetPosition(top);
    if (RigidBody* rb = item.GetComponent<RigidBody>()) {
      rb->SetVelocity({});
      rb->WakeUp();
    }
    Seconds(0.5);
  }

  void Press(const std::string& path) {
    Button* b = Find(path)->GetComponent<Button>();
    ASSERT_NE(b, nullptr) << path;
    b->Press();
  }
  bool Shown(const std::string& path) { return Find(path)->activeSelf(); }
  std::string TextAt(const std::string& path) { return Find(path)->GetComponent<Text>()->text(); }
  bool CanvasOn(const std::string& path) { return Find(path)->GetComponent<Canvas>()->isEnabled(); }
  int Clicks() {
    int n = 0;
    for (auto& p : TakePlays("Effects"))
      if (p.clip == "drop" && std::abs(p.pitch - 1.1f) < 1e-4f) ++n;
    return n;
  }
};

}  // namespace nocta::test
