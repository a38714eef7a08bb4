#include "DoorKitFixture.h"

#include <algorithm>
#include <functional>

#include "engine/ui/Button.h"

using namespace nocta;

namespace {

struct DoorKit : test::DoorKitFixture {};

TEST_F(DoorKit, AutomaticDoorOpensOnEnteringAndClosesOnLeavingWithoutHintsOrKey) {
  Make(OpenStyle::AUTOMATIC).controls.openingSpeed = 2;  // a 1 s swing; the sound is 1.8 s
  Frames(2);
  EXPECT_TRUE(door->controls.autoClose) << "an automatic door always closes by itself";
  EXPECT_FALSE(door->Opened);

  Walk(kInside);
  EXPECT_TRUE(door->inZone);
  EXPECT_TRUE(door->Opened);
  EXPECT_TRUE(door->doorAnimation->IsPlaying("DoorKit_open"));
  EXPECT_FLOAT_EQ(opening().speed, 2);
  EXPECT_EQ(SoundClip(), "doorOpen");
  EXPECT_TRUE(sound().isPlaying());

  // Looking at the knob shows nothing, and the key neither closes it.
  Look();
  Press();
  EXPECT_TRUE(door->Opened);
  EXPECT_FALSE(HintShown());
  Seconds(1.05);
  EXPECT_FALSE(door->doorAnimation->IsPlaying());
  EXPECT_FALSE(sound().isPlaying()) << "the sound stops with the movement";
  for (auto& p : engine->audio().TakePlaybacks())
    EXPECT_NE(p.clip, "doorClose") << "the clip's close event is passed while opening";

  // Fully open and at rest, the swing shut starts from closeStartFrom.
  head->transform().SetPosition(kOutside);
  Frames(1);
  EXPECT_FALSE(door->inZone);
  EXPECT_FALSE(door->Opened);
  EXPECT_FLOAT_EQ(opening().speed, -1.3f);
  // One frame has run back since.
  EXPECT_NEAR(opening().normalizedTime(), 0.6f - 0.013f, 1e-6);
  // The clip's event near the end of the backward run plays the close sound.
  engine->audio().TakePlaybacks();
  Seconds(1.2);
  EXPECT_FALSE(door->doorAnimation->IsPlaying());
  auto plays = engine->audio().TakePlaybacks();
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].clip, "doorClose");
  EXPECT_NEAR(door->Joint01->transform().localEulerAngles().y, 0, 1e-3) << "shut";
  EXPECT_TRUE(sound().isPlaying()) << "the shut sound plays out after the movement";
}

TEST_F(DoorKit, ButtonDoorAnswersTheKeyWhileItsLeafIsLookedAt) {
  Make();
  Walk(kInside);
  struct Case {
    const char* what;
    Vec3 at;  // the point the view is turned to
    bool works;
  };
  // The shut leaf spans x -0.55 ... 0.55 and y 0 ... 2.2.
  const Case cases[] = {
      {"the knob", {0.45f, 1, 0}, true},          {"by the hinge", {-0.5f, 1.2f, 0}, true},
      {"low by the edge", {0.5f, 0.1f, 0}, true}, {"its top", {0, 2.15f, 0}, true},
      {"past its edge", {0.65f, 1, 0}, false},    {"past the hinge", {-0.65f, 1, 0}, false},
      {"above it", {0, 2.3f, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Aim(c.at);
    Frames(1);
    EXPECT_EQ(door->PLayerIsLookingAtDoorKnob(), c.works);
    EXPECT_EQ(HintShown(), c.works);
    Press();
    EXPECT_EQ(door->Opened, c.works);
    if (door->Opened) {
      Look();  // the knob swings with the leaf
      Press();
      EXPECT_FALSE(door->Opened);
      Seconds(2);  // shut again, the knob back in its place
    }
  }
  // Beyond reach the leaf is looked at in vain (the zone reaches farther).
  Walk({0, 1.65f, -1.4f});
  Aim({0.5f, 0.1f, 0});
  Frames(1);
  EXPECT_TRUE(door->inZone);
  EXPECT_FALSE(door->PLayerIsLookingAtDoorKnob());
  // Outside the zone the knob is looked at in vain.
  Walk(kOutside);
  Look();
  Press();
  EXPECT_FALSE(door->Opened);
  EXPECT_FALSE(HintShown());
}

// A scene without the player's camera tag: the knob is never looked at, so
// a button door stays shut instead of reading a missing player.
TEST_F(DoorKit, ButtonDoorWithoutAPlayerStaysShut) {
  head->SetTag("Untagged");
  Make();
  Walk(kInside);
  Look();
  Press();
  EXPECT_FALSE(door->player);
  EXPECT_FALSE(door->PLayerIsLookingAtDoorKnob());
  EXPECT_FALSE(door->Opened);
}

TEST_F(DoorKit, AToggleDuringAMovementReversesItWhereItIs) {
  Make();
  Walk(kInside);
  Look();
  Press();  // opens; two frames of 0.02 s on a 2 s clip
  Frames(23);
  EXPECT_NEAR(opening().normalizedTime(), 0.25f, 1e-5);
  Look();  // the knob swings with the leaf
  Press();
  EXPECT_FALSE(door->Opened);
  // Closed from 0.25 (before closeStartFrom), two frames back at 1.3.
  EXPECT_NEAR(opening().normalizedTime(), 0.25f - 0.026f, 1e-5);
  Frames(10);
  Look();
  Press();
  EXPECT_TRUE(door->Opened);
  EXPECT_FLOAT_EQ(opening().speed, 1);
  EXPECT_NEAR(opening().normalizedTime(), 0.25f - 0.026f - 0.013f * 10 + 0.02f, 1e-5);

  // Caught late in the opening, a closing jumps back to closeStartFrom.
  Frames(60);
  EXPECT_GT(opening().normalizedTime(), 0.6f);
  door->CloseDoor();
  EXPECT_NEAR(opening().normalizedTime(), 0.6f, 1e-6);
}

TEST_F(DoorKit, HintsNameTheKeyAndFollowTheDoor) {
  Make();
  Walk(kInside);
  Look();
  Frames(1);
  EXPECT_EQ(Hint(), "Press 'E' to open");
  Press();
  EXPECT_EQ(Hint(), "Press 'E' to close");
  Look(60);
  Frames(1);
  EXPECT_FALSE(HintShown());

  struct Case {
    std::string key, text, shown;
  };
  const Case cases[] = {
      {"e", "Press [BUTTON] to open", "Press 'E' to open"},
      {"return", "[BUTTON] or [BUTTON]?", "'Return' or 'Return'?"},
      {"page down", "Press [BUTTON]", "Press 'Page Down'"},
      {"e", "Nothing to fill in", "Nothing to fill in"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    door->controls.openButton = c.key;
    door->ShowText(c.text);
    EXPECT_TRUE(HintShown());
    EXPECT_EQ(Hint(), c.shown);
  }
  // Only a button door fills the key in.
  door->controls.openMethod = OpenStyle::AUTOMATIC;
  door->ShowText("Press [BUTTON] to open");
  EXPECT_EQ(Hint(), "Press [BUTTON] to open");
}

TEST_F(DoorKit, TextsOffOrWithoutTemplateShowNothing) {
  Make();
  door->doorTexts.TextPrefab = {};
  Walk(kInside);
  EXPECT_FALSE(door->doorTexts.enabled) << "switched off at start";
  EXPECT_FALSE(door->TextObj);
  Look();
  Press();
  EXPECT_TRUE(door->Opened) << "the door works without its texts";
}

TEST_F(DoorKit, ATapOnTheHintWorksTheDoorLikeItsKey) {
  Make();
  Walk(kInside);
  Look();
  Frames(1);
  std::vector<Button*> buttons;
  door->TextObj->GetComponentsInChildren(buttons);
  ASSERT_EQ(buttons.size(), 1u);
  buttons[0]->Press();
  Frames(1);
  EXPECT_TRUE(door->Opened);
  // A tap while the knob is not looked at is not kept for later.
  Look(60);
  Frames(1);
  door->PressOpenButton();
  Frames(1);
  Look();
  Frames(2);
  EXPECT_TRUE(door->Opened);
}

TEST_F(DoorKit, LockedDoorRattlesUntilItsKeyIsPickedUp) {
  Make();
  door->keySystem.enabled = true;
  Object* key = engine->world().CreateObject("Key");
  key->transform().SetPosition({3, 1, -1});
  key->AddComponent<SphereCollider>().isTrigger = true;
  key->AddComponent<KeyScript>().Door = &door->object();
  Walk(kInside);
  Look();
  Frames(1);
  EXPECT_EQ(Hint(), "You need a key!");
  door->SoundFX->pitch = 1.1f;
  Press();
  EXPECT_FALSE(door->Opened);
  EXPECT_EQ(SoundClip(), "doorClosed");
  EXPECT_TRUE(sound().isPlaying());
  EXPECT_FLOAT_EQ(sound().pitch, 1.1f) << "the locked sound keeps the last pitch";
  EXPECT_TRUE(door->doorAnimation->IsPlaying("DoorKit_locked"));
  Seconds(0.6);
  EXPECT_FALSE(door->doorAnimation->IsPlaying());
  EXPECT_TRUE(sound().isPlaying()) << "the locked sound plays out after the rattle";

  // The camera is not the player: the key stays.
  head->transform().SetPosition({3, 1, -1});
  Frames(2);
  EXPECT_FALSE(door->keySystem.isUnlock);
  Object* body = engine->world().CreateObject("Body");
  body->SetTag("Player");
  body->AddComponent<RigidBody>().isKinematic = true;
  body->AddComponent<SphereCollider>().radius = 0.3f;
  body->transform().SetPosition({3, 1, -1});
  Frames(2);
  EXPECT_TRUE(door->keySystem.isUnlock);
  EXPECT_EQ(engine->world().Find("/Key"), nullptr) << "the key is gone";

  Walk(kInside);
  Look();
  Frames(1);
  EXPECT_EQ(Hint(), "Press 'E' to open");
  Press();
  EXPECT_TRUE(door->Opened);
  EXPECT_EQ(SoundClip(), "doorOpen");
  EXPECT_FALSE(door->keySystem.enabled) << "an opened door needs no key any more";
  Seconds(3);
  Look();
  Press();
  Seconds(2);
  Look();
  Press();
  EXPECT_TRUE(door->Opened) << "opens again without the key";
}

TEST_F(DoorKit, APadlockOpensFirstAndTheDoorASecondLater) {
  Make();
  door->keySystem.enabled = true;
  door->keySystem.isUnlock = true;
  ClipPlayer& lock = Padlock();
  Walk(kInside);
  Look();
  engine->audio().TakePlaybacks();
  platform.Key("e");
  Frames(1);
  EXPECT_TRUE(lock.IsPlaying("Lock_open"));
  EXPECT_FALSE(door->Opened);
  Seconds(0.5);
  Press();  // tried again while the padlock opens
  Seconds(0.46);
  EXPECT_FALSE(door->Opened);
  Seconds(0.04);
  EXPECT_TRUE(door->Opened);
  EXPECT_EQ(SoundClip(), "doorOpen");
  // Shut again at once, it stays shut: the second try queued no opening.
  Look();
  Press();
  EXPECT_FALSE(door->Opened);
  Seconds(1);
  EXPECT_FALSE(door->Opened);
  auto plays = engine->audio().TakePlaybacks();
  ASSERT_FALSE(plays.empty());
  EXPECT_EQ(std::count_if(plays.begin(), plays.end(), [](auto& p) { return p.clip == "doorOpen"; }),
            1);
}

TEST_F(DoorKit, DoubleLeafDoorsHangEachLowerLeafOnItsHinge) {
  Make();
  Object& d = door->object();
  Object* joint2 = engine->world().CreateObject("Joint02", &d);
  Object* bottom1 = engine->world().CreateObject("Door_bottom01", &d);
  Object* bottom2 = engine->world().CreateObject("Door_bottom02", &d);
  bottom2->transform().SetPosition({0.3f, 0.5f, 0});
  Frames(1);
  EXPECT_EQ(door->Joint01.get(), d.Find("Joint01"));
  EXPECT_EQ(door->Joint02.get(), joint2);
  EXPECT_EQ(bottom1->parent(), door->Joint01.get());
  EXPECT_EQ(bottom2->parent(), joint2);
  EXPECT_NEAR(Distance(bottom2->transform().position(), {0.3f, 0.5f, 0}), 0, 1e-6)
      << "it stays where it was";
  EXPECT_EQ(door->Childs.size(), 7u) << "the door, its hinges, leaf, knob and lower leaves";
}

TEST_F(DoorKit, TheHintOverlayGoesWithItsDoor) {
  Make();
  Walk(kInside);
  Look();
  Frames(1);
  ASSERT_TRUE(HintShown());
  Object* overlay = door->TextObj.get();
  door->SetEnabled(false);
  EXPECT_FALSE(overlay->activeSelf()) << "a switched-off door leaves no hint on screen";
  Handle<Object> left = overlay;
  engine->world().Destroy(&door->object());
  Frames(1);
  EXPECT_FALSE(left) << "nor does a removed one";
}

TEST_F(DoorKit, AutoCloseButtonDoorIgnoresTheKeyOnceOpenAndClosesOnLeaving) {
  Make();
  door->controls.autoClose = true;
  Walk(kInside);
  Look();
  Press();
  EXPECT_TRUE(door->Opened);
  Frames(1);
  EXPECT_FALSE(HintShown()) << "no closing hint for a door that closes by itself";
  Look();
  Press();
  EXPECT_TRUE(door->Opened);
  Walk(kOutside);
  EXPECT_FALSE(door->Opened);
  EXPECT_LT(opening().speed, 0);
}

TEST_F(DoorKit, EachSoundTakesARandomPitchWithinTheSpread) {
  Make();
  Frames(1);
  for (float spread : {0.2f, 0.05f}) {
    door->doorSounds.pitchRandom = spread;
    float lo = 2, hi = 0;
    for (int i = 0; i < 400; ++i) {
      door->PlaySFX(door->doorSounds.open);
      lo = std::min(lo, sound().pitch);
      hi = std::max(hi, sound().pitch);
    }
    EXPECT_GE(lo, 1 - spread);
    EXPECT_LE(hi, 1 + spread);
    EXPECT_LT(lo, 1 - spread * 0.9f) << "the whole spread is used";
    EXPECT_GT(hi, 1 + spread * 0.9f);
  }
  door->doorSounds.enabled = false;
  door->SoundFX->Stop();
  door->PlaySFX(door->doorSounds.open);
  EXPECT_FALSE(sound().isPlaying());
}

// Both door classes run the same story; every frame's observable state must
// match.
TEST_F(DoorKit, BothDoorClassesBehaveAlike) {
  using Maker = std::function<DoorKitDoor&(test::DoorKitFixture&)>;
  const std::pair<const char*, Maker> classes[] = {
      {"DoorScript", [](test::DoorKitFixture& f) -> DoorKitDoor& { return f.Make<DoorScript>(); }},
      {"backup_DoorScript",
       [](test::DoorKitFixture& f) -> DoorKitDoor& { return f.Make<backup_DoorScript>(); }},
  };
  std::vector<std::vector<std::string>> traces;
  for (auto& [name, make] : classes) {
    SCOPED_TRACE(name);
    TearDown();
    SetUp();
    DoorKitDoor& d = make(*this);
    d.keySystem.enabled = true;
    EXPECT_EQ(d.type().name, name);
    std::vector<std::string> trace;
    auto note = [&] {
      trace.push_back(std::to_string(d.Opened) + " " + std::to_string(opening().normalizedTime()) +
                      " " + SoundClip() + " " + std::to_string(sound().isPlaying()) + " " +
                      (HintShown() ? Hint() : "-"));
    };
    Walk(kInside);
    Look();
    Press();
    note();
    d.Unlock();
    for (int i = 0; i < 3; ++i) {
      Look();
      Press();
      for (int f = 0; f < 50; ++f) {
        Frames(1);
        note();
      }
    }
    Walk(kOutside);
    note();
    EXPECT_TRUE(d.Opened);
    traces.push_back(trace);
  }
  EXPECT_EQ(traces[0], traces[1]);
}

}  // namespace
