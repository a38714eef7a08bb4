#include "../flow/StageFixture.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/physics/Collider.h"
#include "game/house/MyDoor.h"
#include "game/player/PlayerManager.h"

using namespace nocta;

namespace {

// A shipped door spawned into the stage, which carries the sound master,
// away from the house and everything in it.
struct DoorTest : test::StageFixture {
  static constexpr Vec3 kAway{100, 0, 100};
  Object* root = nullptr;
  MyDoor* door = nullptr;
  ClipState* clip = nullptr;

  void SetUp() override {
    StageFixture::SetUp();
    // The hunter would open the house's doors as it walks, on the doors'
    // shared source: no hunter, so this door is heard alone.
    gm().Enemys.clear();
    Spawn("house/Door");
  }
  void Spawn(const char* prefab) {
    Content& c = engine->content();
    root = c.Spawn(c.GetPrefab(prefab), nullptr);
    root->transform().SetPosition(kAway);
    std::vector<MyDoor*> doors;
    root->GetComponentsInChildren(doors);
    ASSERT_EQ(doors.size(), 1u);
    door = doors[0];
    ASSERT_TRUE(door->doorAnimation);
    clip = door->doorAnimation->GetState(door->AnimationNames.OpeningAnim);
    ASSERT_NE(clip, nullptr);
  }
  // Frames until the door's clip stops (at most `limit`).
  void Settle(int limit = 600) {
    for (int i = 0; i < limit && door->doorAnimation->IsPlaying(); ++i) Frames(1);
  }
  // The leaf's yaw as the hinge carries it.
  float Yaw() const { return door->doorAnimation->transform().localEulerAngles().y; }
  // A stand-in for the player's body: the controller's instance slot is
  // filled on creation; switched off, it never starts (it has no camera).
  Object* Player(Vec3 at) {
    Object* p = engine->world().CreateObject("Player");
    p->AddComponent<PlayerManager>().SetEnabled(false);
    p->transform().SetPosition(at);
    return p;
  }
  Vec3 DoorAt() const { return door->transform().position(); }
};

TEST_F(DoorTest, ClosingRunsBackFromWhereTheDoorIsButNeverFromLaterThanCloseStart) {
  struct Case {
    int framesOpening;  // 1/60 s each; the clip runs 2 s, so 1/120 of it a frame
    float closesFrom;
  };
  const Case cases[] = {
      {1, 1 / 120.0f},  // toggled twice in quick succession: reverses at once
      {12, 0.1f},       // caught early: back from where it is
      {60, 0.2f},       // caught half open: jumps to 0.2 first
      {119, 0.2f},      // nearly open (t >= 0.98)
      {400, 0.2f},      // open and at rest (the finished clip reads 0)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.framesOpening);
    door->DoorOpCl();
    EXPECT_TRUE(door->Opened);
    EXPECT_FLOAT_EQ(clip->speed, 1);
    Frames(c.framesOpening);
    door->DoorOpCl();
    EXPECT_FALSE(door->Opened);
    EXPECT_TRUE(door->doorAnimation->IsPlaying());
    EXPECT_FLOAT_EQ(clip->speed, -1.3f);
    EXPECT_NEAR(clip->normalizedTime(), c.closesFrom, 1e-5);
    Settle();
    EXPECT_FLOAT_EQ(clip->normalizedTime(), 0);
    EXPECT_NEAR(Yaw(), 0, 1e-3) << "swung shut";
  }
}

TEST_F(DoorTest, DoorAtRestOpensFromTheStartAndTheSwingShutStartsWellOpen) {
  door->DoorOpCl();
  Frames(1);
  EXPECT_NEAR(clip->normalizedTime(), 1 / 120.0f, 1e-6);
  Settle();
  EXPECT_FALSE(door->doorAnimation->IsPlaying());
  EXPECT_NEAR(Yaw(), 270, 1e-3) << "open a quarter turn";
  door->DoorOpCl();
  Frames(1);
  // The clip eases out: 0.2 of it is most of the swing.
  float swing = 360 - Yaw();
  EXPECT_GT(swing, 0.65f * 90);
  EXPECT_LT(swing, 0.75f * 90);
  Settle();
  door->DoorOpCl();
  EXPECT_FLOAT_EQ(clip->normalizedTime(), 0);
  EXPECT_FLOAT_EQ(clip->speed, 1);
}

TEST_F(DoorTest, HingeSoundsAreLoudOnlyWithinFourOfThePlayer) {
  AudioSource& doors = Source("Doors");
  door->AudpitchRandom = 0.9f;
  struct Case {
    float distance;
    float volume;
  };
  const Case cases[] = {{3.9f, 1.0f}, {4.0f, 0.1f}, {7, 0.1f}};
  Object* player = Player({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    // Measured while the leaf stands shut, where its place is exact.
    player->transform().SetPosition(DoorAt() + Vec3{0, 0, c.distance});
    door->DoorOpCl();
    EXPECT_EQ(doors.clip->name, "doorOpen");
    EXPECT_FLOAT_EQ(doors.pitch, 0.9f);
    EXPECT_FLOAT_EQ(doors.volume, c.volume);
    door->DoorOpCl();
    door->_CloseSound();  // as the clip's event calls it on the way back
    EXPECT_EQ(doors.clip->name, "doorClose");
    EXPECT_FLOAT_EQ(doors.pitch, 0.9f);
    EXPECT_FLOAT_EQ(doors.volume, c.volume);
    Settle();
  }
}

TEST_F(DoorTest, WithNoPlayerTheHingesAreFaint) {
  if (PlayerManager* p = PlayerManager::instance()) engine->world().DestroyImmediate(&p->object());
  ASSERT_EQ(PlayerManager::instance(), nullptr);
  door->DoorOpCl();
  EXPECT_FLOAT_EQ(Source("Doors").volume, 0.1f);
}

TEST_F(DoorTest, ClosingSoundComesFromTheClipEventOnTheBackwardRunOnly) {
  AudioSource& doors = Source("Doors");
  Player(DoorAt());
  door->controls.openingSpeed = 0.5f;  // any forward speed is an opening
  door->DoorOpCl();
  uint32_t opened = doors.playCount();
  Settle();  // the forward run crosses the event too
  EXPECT_EQ(doors.playCount(), opened);
  EXPECT_EQ(doors.clip->name, "doorOpen");

  door->DoorOpCl();  // the toggle itself is silent
  EXPECT_EQ(doors.playCount(), opened);
  // Back from 0.2 at 1.3/120 a frame: the event near the end (0.05) is
  // crossed in the 14th frame.
  Frames(13);
  EXPECT_EQ(doors.playCount(), opened);
  Frames(1);
  EXPECT_EQ(doors.playCount(), opened + 1);
  EXPECT_EQ(doors.clip->name, "doorClose");
  EXPECT_FLOAT_EQ(doors.volume, 1);
  EXPECT_TRUE(doors.isPlaying());
  Settle();
  EXPECT_EQ(doors.playCount(), opened + 1);
}

TEST_F(DoorTest, SlidingDoorSlidesSidewaysWithTheSlideSoundBothWays) {
  engine->world().Destroy(root);
  Spawn("house/SlidingDoor");
  ASSERT_TRUE(door->slide);
  Player(DoorAt());
  Transform& panel = door->doorAnimation->transform();
  Vec3 shut = panel.localPosition();
  // The shared effects source also serves the stage's other sounds: count
  // this door's plays in the playback log.
  Audio& audio = engine->audio();
  audio.TakePlaybacks();
  auto doorSounds = [&] {
    std::vector<std::string> heard;
    for (const Playback& p : audio.TakePlaybacks())
      if (p.clip == "slidein" || p.source == "/SoundMaster/Doors")
        heard.push_back(p.source + " " + p.clip + " " + std::to_string(p.volume));
    return heard;
  };
  const std::vector<std::string> slide = {"/SoundMaster/Effects slidein 1.000000"};

  door->DoorOpCl();
  EXPECT_EQ(doorSounds(), slide);
  Settle();
  Vec3 moved = panel.localPosition() - shut;
  EXPECT_LT(moved.x, -1.0f);
  EXPECT_FLOAT_EQ(moved.y, 0);
  EXPECT_FLOAT_EQ(moved.z, 0);
  EXPECT_TRUE(doorSounds().empty()) << "the event on the way out is silent";

  door->DoorOpCl();
  EXPECT_TRUE(doorSounds().empty());
  Settle();
  EXPECT_EQ(doorSounds(), slide) << "the closing event slides too, never a hinge";
  EXPECT_EQ(panel.localPosition(), shut);
}

TEST_F(DoorTest, GardBlocksExactlyWhileTheDoorIsClosed) {
  ASSERT_TRUE(door->gard);
  EXPECT_TRUE(door->gard->isEnabled());
  door->DoorOpCl();
  EXPECT_FALSE(door->gard->isEnabled());
  Frames(30);
  EXPECT_FALSE(door->gard->isEnabled()) << "open while it swings";
  door->DoorOpCl();
  EXPECT_TRUE(door->gard->isEnabled()) << "on at once, before the swing shut";
  door->DoorOpCl();
  EXPECT_FALSE(door->gard->isEnabled());

  // A door without one simply skips it.
  door->gard = nullptr;
  door->DoorOpCl();
  EXPECT_FALSE(door->Opened);
}

// The game master's resume closes the start room's door if it stands open.
TEST_F(DoorTest, ResumeClosesTheOpenStartRoomDoor) {
  MyDoor* start = Find("/House/StartRoom/Door/Hinge/Leaf")->GetComponent<MyDoor>();
  ASSERT_NE(start, nullptr);
  start->DoorOpCl();
  Seconds(3);
  gm().Continue();
  Seconds(0.45);
  EXPECT_TRUE(start->Opened);
  Seconds(0.1);
  EXPECT_FALSE(start->Opened);
  gm().Continue();  // a closed door stays closed
  Seconds(1);
  EXPECT_FALSE(start->Opened);
}

}  // namespace
