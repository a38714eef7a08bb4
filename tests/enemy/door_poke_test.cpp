// The hunter's figure and a shut door: the start-room gate stands it where
// its look-in, knife and all, stays on the hall side of the leaf.
#include "engine/anim/ClipPlayer.h"
#include "engine/render/MeshRenderer.h"
#include "game/house/MyDoor.h"
#include "tests/flow/StageFixture.h"

using namespace nocta;
using namespace nocta::test;

namespace {
struct DoorPoke : StageFixture {
  // The farthest any of the figure's boxes reaches towards +x.
  static float Reach(EnemyMove& hunter) {
    float most = -1e9f;
    std::vector<MeshRenderer*> parts;
    hunter.object().GetComponentsInChildren(parts);
    for (MeshRenderer* r : parts)
      for (int i = 0; i < 8; ++i) {
        Vec3 corner{(i & 1 ? 0.5f : -0.5f) * r->size.x, (i & 2 ? 0.5f : -0.5f) * r->size.y,
                    (i & 4 ? 0.5f : -0.5f) * r->size.z};
        most = std::max(most, r->transform().TransformPoint(corner).x);
      }
    return most;
  }
};
}  // namespace

TEST_F(DoorPoke, TheHunterLookingInNeverReachesThroughTheShutStartRoomDoor) {
  Frames(2);
  EnemyMove* hunter = EnemyMove::instance();
  ASSERT_NE(hunter, nullptr);
  MyDoor* door = Find("/House/StartRoom/Door/Hinge/Leaf")->GetComponent<MyDoor>();
  Transform& hinge = door->doorAnimation->transform();
  // The leaf's hall face: the door stands in the west wall at x 6.
  const float face = 6 - 0.03f;
  hunter->transform().SetPosition({5.5f, 0, 5.55f});  // into the gate
  int shutFrames = 0, viewFrames = 0;
  float reachShut = -1e9f;
  for (int f = 0; f < 60 * 7; ++f) {
    Frames(1);
    if (hunter->state != EnemyState::View) continue;
    ++viewFrames;
    Vec3 leaf = hinge.localRotation() * Vec3{1, 0, 0};
    if (std::abs(leaf.z) > 0.01f) continue;  // not shut
    ++shutFrames;
    reachShut = std::max(reachShut, Reach(*hunter));
  }
  ASSERT_GT(viewFrames, 60 * 4) << "the gate stopped the hunter to look in";
  ASSERT_GT(shutFrames, 30) << "the door shut while it still looked";
  EXPECT_LT(reachShut, face);
}
