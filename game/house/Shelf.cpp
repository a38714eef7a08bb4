#include "game/house/Shelf.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/flow/SoundMaster.h"
#include "game/house/Bunny.h"
#include "game/player/ItemID.h"

namespace nocta {

void Shelf::Describe(TypeBuilder<Shelf>& t) {
  t.field("collectCount", &Shelf::collectCount)
      .field("bookset", &Shelf::bookset)
      .field("collectCanvas", &Shelf::collectCanvas)
      .field("bunny", &Shelf::bunny)
      .field("tmpID", &Shelf::tmpID)
      .field("tmpName", &Shelf::tmpName)
      .op("DispCollectionCanvas", &Shelf::DispCollectionCanvas)
      .op("Synopsis", &Shelf::Synopsis)
      .op("SynopsisClose", &Shelf::SynopsisClose)
      .op("CurrenntCollectItem", &Shelf::CurrenntCollectItem)
      .op("CollectBookDisp", &Shelf::CollectBookDisp);
}

Object* Shelf::PanelChild(std::initializer_list<int> path) const {
  Object* o = collectCanvas ? &collectCanvas->object() : nullptr;
  for (int i : path) o = o ? o->child(i) : nullptr;
  return o;
}

Text* Shelf::PanelText(std::initializer_list<int> path) const {
  Object* o = PanelChild(path);
  return o ? o->GetComponent<Text>() : nullptr;
}

void Shelf::CollisionBegin(const Collision& c) {
  Object& item = c.object();
  if (item.tag() != "Item") return;
  ItemID* id = item.GetComponent<ItemID>();
  if (!id || !id->collect) return;
  tmpID = id->itemID;
  collectCount += 1;
  tmpName = id->itemName;
  CurrenntCollectItem(collectCount, tmpName);
  CollectBookDisp();
  object().world().Destroy(&item);
  if (SoundMaster* sm = SoundMaster::instance()) sm->SE_Shelf();
  if (collectCount >= 2 && bunny) bunny->OnFire();
}

void Shelf::CurrenntCollectItem(int i, std::string n) {
  if (Text* count = PanelText({0})) count->SetText(std::to_string(i));
  if (Text* name = PanelText({1, tmpID, 0})) name->SetText(std::move(n));
  if (Object* line = PanelChild({1, tmpID}))
    if (Button* b = line->GetComponent<Button>()) b->interactable = true;
}

// Counts 3 and 4 show the last two books the other way round.
void Shelf::CollectBookDisp() {
  int entry = -1;
  switch (collectCount) {
    case 1:
      entry = 0;
      break;
    case 2:
      entry = 1;
      break;
    case 3:
      entry = 3;
      break;
    case 4:
      entry = 2;
      break;
    default:
      return;
  }
  if (Object* book = bookset[entry].get()) book->SetActive(true);
}

void Shelf::DispCollectionCanvas() {
  if (collectCanvas) collectCanvas->SetEnabled(!collectCanvas->isEnabled());
  SoundMaster::Click();
}

void Shelf::Synopsis(int i) {
  if (i < 0 || i >= static_cast<int>(usa_title.size())) return;
  if (Object* view = PanelChild({6})) view->SetActive(true);
  if (Text* title = PanelText({6, 0, 0})) title->SetText(usa_title[i]);
  if (Text* body = PanelText({6, 0, 1})) body->SetText(usa_synops[i]);
  SoundMaster::Click();
}

void Shelf::SynopsisClose() {
  if (Object* view = PanelChild({6})) view->SetActive(false);
  SoundMaster::Click();
}

}  // namespace nocta
