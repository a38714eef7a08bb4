#pragma once
// The shipped stage with the player's hands: carry a scene item, use it on
// a gimmick, count the sounds played.
#include <string>
#include <vector>

#include "../flow/StageFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Canvas.h"
#include "game/house/GimicManager.h"
#include "game/player/ItemID.h"
#include "game/player/PlayerItems.h"
#include "game/player/PlayerManager.h"

namespace nocta::test {

struct PuzzleFixture : StageFixture {
  enum Slot { kUse = 5, kSafe = 9, kFlowerBox = 11 };

  PlayerManager& pm() { return *PlayerManager::instance(); }
  PlayerItems& hand() { return *pm().pI; }
  GimicManager& gimics() { return *Find("/House/GimicManager")->GetComponent<GimicManager>(); }
  bool SlotShown(int i) { return pm().btnG[i]->activeSelf(); }
  bool FocusNameShown() { return pm().fNameTxt->isEnabled(); }
  std::string Carried() { return pm().hNameTxt->text(); }
  bool Shown(const std::string& canvas) {
    return Find(canvas)->GetComponent<Canvas>()->isEnabled();
  }

  // Takes a scene item into the hand, as the take button does.
  Object* Carry(const std::string& path) {
    Object* item = Find(path);
    hand().focusItem = item->GetComponent<Collider>();
    pm().GetItem();
    EXPECT_EQ(hand().carried(), item->GetComponent<Collider>()) << path;
    return item;
  }
  // A loose item made for the test.
  Object* Loose(int id, bool collect = false) {
    Object* o = engine->world().CreateObject("Loose" + std::to_string(id));
    o->SetTag("Item");
    o->AddComponent<BoxCollider>().size = {0.1f, 0.1f, 0.1f};
    o->AddComponent<RigidBody>().isKinematic = true;
    auto& i = o->AddComponent<ItemID>();
    i.itemID = id;
    i.itemName = "物";
    i.collect = collect;
    o->transform().SetPosition({100, 0, 100});
    return o;
  }
  Object* CarryLoose(int id, bool collect = false) {
    Object* o = Loose(id, collect);
    hand().focusItem = o->GetComponent<BoxCollider>();
    pm().GetItem();
    return o;
  }
  // The use button with `gimmick` last brought into focus.
  void UseOn(int gimmick) {
    pm().gimicID = gimmick;
    pm().UseItem();
  }

  // Plays of a clip (by the sound master's clip) since the last call.
  std::vector<Playback> plays;
  void TakeAll() {
    for (auto& p : engine->audio().TakePlaybacks()) plays.push_back(p);
  }
  int Plays(const AudioClip* clip, float pitch = -1) {
    TakeAll();
    int n = 0;
    for (auto& p : plays)
      if (p.clip == clip->name && (pitch < 0 || std::abs(p.pitch - pitch) < 1e-4f)) ++n;
    return n;
  }
  void ForgetPlays() {
    TakeAll();
    plays.clear();
  }
  SoundMaster& sounds() { return *SoundMaster::instance(); }
};

}  // namespace nocta::test
