// The collection shelf in the stage: diaries dropped on it are taken,
// counted, shown as books, listed and readable in the collection panel.
#include "game/player/PlayerManager.h"
#include "tests/house/DiaryFixture.h"

using namespace nocta;
using namespace nocta::test;

namespace {
const char* const kPanel = "/UI/Collection";
std::string Line(int n) { return std::string(kPanel) + "/List/Line" + std::to_string(n); }
using ShelfTest = DiaryFixture;
}  // namespace

TEST_F(ShelfTest, DiariesOnTheShelfAreCountedShownAsBooksAndListed) {
  Object* fire = Find("/House/Bedroom/Rabbit/Fire");
  ASSERT_FALSE(fire->activeSelf());
  ASSERT_EQ(TextAt(std::string(kPanel) + "/Count"), "1");
  // A second diary with diary 2's number fills diary 2's line again.
  Object* copy = engine->content().Spawn(engine->content().GetPrefab("house/items/Diary"), nullptr);
  ItemID* copyId = copy->GetComponent<ItemID>();
  copyId->itemID = 1;
  copyId->itemName = "日記2の写し";
  struct Step {
    Object* diary;
    int line;
    int count;
    bool books[4];  // Book1..Book4 shown afterwards
  };
  const Step steps[] = {
      {Diary(2), 2, 2, {true, true, false, false}},  // count 2: entry 1
      {Diary(0), 0, 3, {true, true, false, true}},   // count 3: entry 3
      {Diary(3), 3, 4, {true, true, true, true}},    // count 4: entry 2
      {Diary(1), 1, 5, {true, true, true, true}},    // count 5: nothing new
      {copy, 1, 6, {true, true, true, true}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.count);
    ASSERT_NE(s.diary, nullptr);
    Handle<Object> diary(s.diary);
    std::string name = s.diary->GetComponent<ItemID>()->itemName;
    TakePlays("Effects");
    DropOnShelf(*s.diary);
    EXPECT_FALSE(diary) << "taken off the floor";
    EXPECT_EQ(shelf().collectCount, s.count);
    EXPECT_EQ(shelf().tmpID, s.line);
    EXPECT_EQ(TextAt(std::string(kPanel) + "/Count"), std::to_string(s.count));
    EXPECT_EQ(TextAt(Line(s.line) + "/Name"), name);
    EXPECT_TRUE(Find(Line(s.line))->GetComponent<Button>()->interactable);
    for (int b = 0; b < 4; ++b)
      EXPECT_EQ(shelf().bookset[b]->activeSelf(), s.books[b]) << "Book" << b + 1;
    auto plays = TakePlays("Effects");
    int shelfSounds = 0;
    for (auto& p : plays) shelfSounds += p.clip == "shelf";
    EXPECT_EQ(shelfSounds, 1);
    EXPECT_TRUE(fire->activeSelf());
  }
  EXPECT_EQ(TextAt(Line(1) + "/Name"), "日記2の写し");
}

TEST_F(ShelfTest, TheShelfIgnoresWhatIsNoDiary) {
  // An item that is not collectable, and a collectable id on an object that
  // is no item.
  Object* book = Item(77, false);  // book No. 1, for the library's shelf
  Object* diary = Diary(0);
  ASSERT_NE(diary, nullptr);
  diary->SetTag("Untagged");
  ASSERT_NE(book, nullptr);
  for (Object* o : {book, diary}) {
    Handle<Object> h(o);
    DropOnShelf(*o);
    EXPECT_TRUE(h) << o->name();
  }
  EXPECT_EQ(shelf().collectCount, 1);
  EXPECT_EQ(TextAt(std::string(kPanel) + "/Count"), "1");
  EXPECT_FALSE(Find(Line(0))->GetComponent<Button>()->interactable);
  EXPECT_FALSE(Find("/House/Bedroom/Rabbit/Fire")->activeSelf());
  EXPECT_FALSE(shelf().bookset[1]->activeSelf());
}

// Through the controls a player has: the shelf's action button opens the
// panel; a line opens its diary only once that diary is on the shelf.
TEST_F(ShelfTest, ThePanelOpensAndReadsACollectedDiary) {
  const std::string view = std::string(kPanel) + "/DiaryView";
  PlayerManager::instance()->DispShelfBtn(true);
  TakePlays("Effects");
  Press("/Player/PlayScreen/Buttons/Shelf");
  EXPECT_TRUE(CanvasOn(kPanel));
  EXPECT_EQ(Clicks(), 1);
  Press(Line(2));
  EXPECT_FALSE(Shown(view)) << "diary 3 is not on the shelf yet";
  EXPECT_EQ(Clicks(), 0);

  DropOnShelf(*Diary(2));
  Press(Line(2));
  EXPECT_TRUE(Shown(view));
  EXPECT_EQ(TextAt(view + "/Page/Title"), "日記3 = o月x日 =");
  EXPECT_EQ(TextAt(view + "/Page/Body"),
            "今日もあいつはお礼を言わなかった。今まであいつからアリガトウと言われたことがない。"
            "イライラする。・・・・・・額に描かれた数字が暗証番号なのは私だけの秘密。・・・・・・");
  EXPECT_EQ(Clicks(), 1);
  Press(view + "/Close");
  EXPECT_FALSE(Shown(view));
  Press(std::string(kPanel) + "/Close");
  EXPECT_FALSE(CanvasOn(kPanel));
  EXPECT_EQ(Clicks(), 2);
}
