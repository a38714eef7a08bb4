// The number displays on the shipped house: each reveals its digit through
// its show, hides the play screen for the show's length and retires its
// spot from the focus.
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/Camera.h"
#include "game/enemy/HeadLookController.h"
#include "game/house/BookShelf.h"
#include "game/house/Flower.h"
#include "game/house/Zombie.h"
#include "game/player/SceneLink.h"
#include "tests/house/PuzzleFixture.h"

using namespace nocta;
using namespace nocta::test;

namespace {

const char* const kMainCanvases[] = {"/UI/Controls", "/UI/Hud", "/UI/Phone"};

struct Displays : PuzzleFixture {
  double start = 0;
  void Begin() { start = Now(); }
  // Runs on to `t` seconds after Begin().
  void At(double t) { Seconds(start + t - Now()); }
  Camera& ShowCamera(const std::string& spot) {
    return *Find(spot + "/ShowCamera")->GetComponent<Camera>();
  }
  int ScreensShown() {
    int n = 0;
    for (const char* c : kMainCanvases) n += Shown(c);
    return n;
  }
  Object* ItemWithId(int id) {
    Object* found = nullptr;
    engine->world().ForEachObject([&](Object& o) {
      if (ItemID* i = o.GetComponent<ItemID>(); i && o.tag() == "Item" && i->itemID == id)
        found = &o;
    });
    return found;
  }
  // Nothing but the focus name's text is offered for a finished spot.
  void ExpectRetired(const std::string& spot) {
    Object* o = Find(spot);
    EXPECT_EQ(o->tag(), "GimicFin") << spot;
    hand().SetFocus(o->GetComponent<BoxCollider>(), true);
    EXPECT_FALSE(FocusNameShown()) << spot;
    for (size_t i = 3; i < pm().btnG.size(); ++i)
      EXPECT_FALSE(SlotShown(static_cast<int>(i))) << spot << " slot " << i;
    hand().SetFocus(nullptr, false);
  }
  std::string Digit(int i) { return gm().secret_num_text[i]->text(); }
};

// The flower box's button: the arrangement is completed, its two canvases
// go for 4 s while the camera narrows to 40 degrees on "+digit 1", and
// they come back even if a capture came in between.
TEST_F(Displays, TheFlowerBoxShowsPlusDigitOneAndAlwaysRestoresItsCanvases) {
  for (bool capture : {false, true}) {
    SCOPED_TRACE(capture ? "capture during the show" : "plain");
    Start(3);
    const std::string box = "/House/Living/FlowerBox";
    Flower& flower = *Find(box)->GetComponent<Flower>();
    ASSERT_EQ(flower.canvasG.size(), 2u);
    EXPECT_EQ(flower.canvasG[0].get(), Find("/UI/Controls")->GetComponent<Canvas>());
    EXPECT_EQ(flower.canvasG[1].get(), Find("/UI/Hud")->GetComponent<Canvas>());
    Object* digit = Find(box + "/Digit1");
    Camera& cam = ShowCamera(box);
    const float startFov = cam.fieldOfView;
    pm().DispFBoxBtn(true);
    ForgetPlays();
    Begin();
    Find("/Player/PlayScreen/Buttons/FlowerBox")->GetComponent<SceneLink>()->Invoke();
    EXPECT_EQ(Plays(sounds().flowerBox), 1);
    EXPECT_FALSE(Find(box + "/Loose")->activeSelf());
    EXPECT_TRUE(Find(box + "/Complete")->activeSelf());
    EXPECT_FALSE(SlotShown(kFlowerBox));
    EXPECT_FALSE(Shown("/UI/Controls"));
    EXPECT_FALSE(Shown("/UI/Hud"));
    EXPECT_TRUE(Shown("/UI/Phone"));  // not one of its canvases
    At(0.95);
    EXPECT_FALSE(cam.object().activeSelf());
    EXPECT_FALSE(digit->activeSelf());
    At(1.05);
    EXPECT_TRUE(cam.object().activeSelf());
    EXPECT_TRUE(digit->activeSelf());
    EXPECT_EQ(Find(box + "/Digit1/Plus")->GetComponent<Text>()->text() + Digit(1),
              "+" + std::to_string(gm().SECRET_NUM[1]));
    EXPECT_LT(cam.fieldOfView, startFov);
    EXPECT_GT(cam.fieldOfView, 40.0f);
    if (capture) gm().fin = true;
    At(3.95);
    EXPECT_FALSE(Shown("/UI/Controls"));
    At(4.05);
    EXPECT_FALSE(cam.object().activeSelf());
    EXPECT_EQ(cam.fieldOfView, 40.0f);
    EXPECT_TRUE(Shown("/UI/Controls"));
    EXPECT_TRUE(Shown("/UI/Hud"));
    EXPECT_TRUE(digit->activeSelf());
    gm().fin = false;
    ExpectRetired(box);
  }
}

// Giving a figure its head: the head appears, the screen is hidden, and at
// 1 s the figure wakes while the camera shows digit 0 (figure 1) or digit 5
// (figure 2) on its forehead; the screen returns at 4 s unless a capture
// came in between.
TEST_F(Displays, AZombieGivenItsHeadWakesAndShowsItsForeheadDigit) {
  struct Case {
    const char* figure;
    int gimmick, digit;
    bool capture;
  };
  for (const Case& c :
       {Case{"/House/Dining/Zombie1", 79, 0, false}, Case{"/House/BackRoom/Zombie2", 80, 5, false},
        Case{"/House/Dining/Zombie1", 79, 0, true}}) {
    SCOPED_TRACE(std::string(c.figure) + (c.capture ? " captured" : ""));
    Start(5);
    Object* figure = Find(c.figure);
    Zombie& z = *figure->GetComponent<Zombie>();
    Object* head = ItemWithId(c.gimmick);
    ASSERT_NE(head, nullptr);
    Carry(head->Path());
    Handle<Object> item = head;
    Camera& cam = ShowCamera(c.figure);
    Object* digit = z.numberG.get();
    ASSERT_EQ(digit, &gm().secret_num_text[c.digit]->object());
    ForgetPlays();
    Begin();
    UseOn(c.gimmick);
    EXPECT_EQ(Plays(sounds().drop, 0.5f), 1);
    EXPECT_TRUE(z.zombieHead->activeSelf());
    EXPECT_EQ(ScreensShown(), 0);
    EXPECT_EQ(Carried(), "---");
    Frames(1);
    EXPECT_FALSE(item);
    At(0.95);
    EXPECT_FALSE(z.onZombie);
    EXPECT_FALSE(z.agent->isEnabled());
    EXPECT_FALSE(cam.object().activeSelf());
    At(1.05);
    EXPECT_TRUE(z.onZombie);
    EXPECT_TRUE(z.agent->isEnabled());
    EXPECT_TRUE(z.animator->isEnabled());
    EXPECT_TRUE(z.headLookController->isEnabled());
    EXPECT_EQ(z.state, Zombie::ZombieState::Wait);
    RigidBody* rb = figure->GetComponent<RigidBody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_TRUE(rb->freezeRotation);
    EXPECT_FLOAT_EQ(rb->mass, 0.1f);
    EXPECT_FALSE(rb->useGravity);
    EXPECT_TRUE(rb->continuous);
    EXPECT_TRUE(rb->isKinematic);
    EXPECT_TRUE(cam.object().activeSelf());
    EXPECT_TRUE(digit->activeSelf());
    EXPECT_EQ(Digit(c.digit), std::to_string(gm().SECRET_NUM[c.digit]));
    EXPECT_EQ(Plays(sounds().flowerBox), 1);
    if (c.capture) gm().fin = true;
    At(4.05);
    EXPECT_FALSE(cam.object().activeSelf());
    EXPECT_EQ(cam.fieldOfView, 40.0f);
    EXPECT_EQ(ScreensShown(), c.capture ? 0 : 3);
    gm().fin = false;
    ExpectRetired(c.figure);
  }
}

// The bookshelves move to their fixed targets in the house's frame; any
// other `custum` leaves the shelf standing but still slides its sound and
// waits. The screen is back at 3.1 s unless a capture came in between.
TEST_F(Displays, BookshelvesMoveToTheirTargetsAndRestoreTheScreenAfterThreePointOneSeconds) {
  struct Case {
    const char* shelf;
    int gimmick, custum;
    bool capture;
    Vec3 position;
    float yaw;
  };
  const Case cases[] = {
      {"/House/Bookshelf1F", 77, 0, false, {-11.9f, 0, 17.8f}, 270},
      {"/House/Bookshelf2F", 78, 1, false, {-11.1f, 3.5f, 23.9f}, 90},
      {"/House/Bookshelf1F", 77, 2, false, {-11.9f, 0, 16.3f}, 270},
      {"/House/Bookshelf2F", 78, 1, true, {-11.1f, 3.5f, 23.9f}, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.shelf) + " custum " + std::to_string(c.custum));
    Start(4);
    Object* shelf = Find(c.shelf);
    BookShelf& b = *shelf->GetComponent<BookShelf>();
    EXPECT_EQ(b.GimickShelf.get(), shelf);
    b.custum = c.custum;
    Object* book = ItemWithId(c.gimmick);
    ASSERT_NE(book, nullptr);
    Carry(book->Path());
    ForgetPlays();
    Begin();
    UseOn(c.gimmick);
    EXPECT_EQ(Plays(sounds().flowerBox), 1);
    EXPECT_TRUE(b.bookG->activeSelf());
    EXPECT_EQ(ScreensShown(), 0);
    At(0.95);
    EXPECT_EQ(Plays(sounds().slidein), 0);
    At(1.05);
    EXPECT_EQ(Plays(sounds().slidein), 1);
    if (c.capture) gm().fin = true;
    At(3.05);
    EXPECT_EQ(ScreensShown(), 0);
    At(3.15);
    EXPECT_EQ(ScreensShown(), c.capture ? 0 : 3);
    Vec3 p = shelf->transform().localPosition();
    EXPECT_FLOAT_EQ(p.x, c.position.x);
    EXPECT_FLOAT_EQ(p.y, c.position.y);
    EXPECT_FLOAT_EQ(p.z, c.position.z);
    EXPECT_NEAR(shelf->transform().localEulerAngles().y, c.yaw, 1e-3f);
    gm().fin = false;
    ExpectRetired(c.shelf);
  }
}

}  // namespace
