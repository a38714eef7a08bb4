// The developers' test rooms, played by hand: each has the stage's player
// with the play screen's walk and look, and loads without a warning.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/player/PlayerManager.h"
#include "tests/flow/ScriptedPlatform.h"
#include "tests/flow/StageFixture.h"

namespace nocta::test {
namespace {

struct TestRooms : StageFixture {
  ScriptedPlatform fingers;
  std::vector<std::string> logged;

  void SetUp() override {
    Log::SetObserver([this](std::string_view m) { logged.emplace_back(m); });
  }
  void TearDown() override {
    Log::SetObserver(nullptr);
    if (engine) engine->SetPlatform(nullptr);
  }
};

}  // namespace

TEST_F(TestRooms, EachHasThePlayerWalkingAndLookingAndNoWarning) {
  struct Room {
    const char* name;
    const char* walkKey;  // the enemy room gives the letters to its figure
  } rooms[] = {{"DoorKitTest", "w"}, {"EnemyTest", "up"}, {"FilterTest", "w"}};
  for (const Room& room : rooms) {
    logged.clear();
    if (engine) engine->SetPlatform(nullptr);
    Start(1, room.name);
    engine->SetPlatform(&fingers);
    Seconds(1);
    EXPECT_EQ(logged, std::vector<std::string>{}) << room.name;
    Object* body = Find("/Player");
    ASSERT_NE(body, nullptr) << room.name;
    PlayerManager& pm = *body->GetComponent<PlayerManager>();

    // A finger dragged to the right on the right half of the screen turns
    // the view to the right.
    Vec2 screen = engine->ui().screenSize();
    Vec2 at{screen.x * 0.75f, screen.y * 0.5f};
    float yaw = pm.camCurrentRot.y;
    fingers.Down(at);
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
      fingers.Move(at + Vec2{10.0f * static_cast<float>(i), 0});
      Frames(1);
    }
    fingers.Up(at + Vec2{100, 0});
    Frames(2);
    EXPECT_GT(pm.camCurrentRot.y - yaw, 5) << room.name;

    // A held key walks the body.
    Vec3 from = body->transform().position();
    engine->input().PressKey(room.walkKey);
    Seconds(0.5);
    engine->input().ReleaseKey(room.walkKey);
    Vec3 d = body->transform().position() - from;
    EXPECT_GT(std::hypot(d.x, d.z), 0.3f) << room.name;
    EXPECT_EQ(logged, std::vector<std::string>{}) << room.name;
  }
}

}  // namespace nocta::test
