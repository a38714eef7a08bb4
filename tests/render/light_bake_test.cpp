#ifdef NOCTA_RENDER_TESTS
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/BakedLight.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/LightBake.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ToneCurve.h"

using namespace nocta;

namespace {

float Luma(Vec3 c) { return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z; }

// Two rooms on one floor, x -4 ... 0 and 0 ... 4, parted by a wall at x 0,
// with a lamp over the west room's floor; everything under the bake's
// root, as a house is.
struct TwoRooms : ::testing::Test {
  Engine engine;
  World& world = engine.world();
  Object* house = world.CreateObject("House");
  LightBake& bake = house->AddComponent<LightBake>();
  MeshRenderer* floor = nullptr;

  void SetUp() override {
    world.CreateObject("Environment")->AddComponent<Environment>().ambientColor = {0.1f, 0.1f, 0.1f,
                                                                                   1};
    floor = &Box("Floor", {0, -0.05f, 0}, {8, 0.1f, 4});
    Box("Wall", {0, 1.5f, 0}, {0.2f, 3, 4});
    Object* lamp = world.CreateObject("Lamp", house);
    lamp->transform().SetLocalPosition({-2, 2, 0});
    Light& l = lamp->AddComponent<Light>();
    l.intensity = 3;
    l.range = 7;
    bake.spacing = 0.25f;
  }
  MeshRenderer& Box(const char* name, Vec3 at, Vec3 size, int layer = 0) {
    Object* o = world.CreateObject(name, house);
    o->transform().SetLocalPosition(at);
    o->SetLayer(layer);
    auto& r = o->AddComponent<MeshRenderer>();
    r.size = size;
    return r;
  }
  // The floor's baked light at the vertex of its top face nearest `p`.
  Vec3 FloorAt(Vec3 p) const {
    const BakedMesh& b = *floor->baked;
    float best = 1e9f;
    Vec3 light;
    for (size_t i = 0; i < b.light.size(); ++i) {
      const Vertex& v = b.mesh.vertices[i];
      Vec3 world = v.position + Vec3{0, -0.05f, 0};
      float d = (world - p).SqrLength();
      if (v.normal.y > 0.5f && d < best) best = d, light = b.light[i];
    }
    return light;
  }
};

TEST_F(TwoRooms, LampLightsItsFloorAndNotTheOtherSideOfTheWall) {
  bake.Bake();
  ASSERT_TRUE(floor->baked);
  float lit = Luma(FloorAt({-2, 0, 0})), beyond = Luma(FloorAt({2, 0, 0}));
  EXPECT_GT(lit, 0.3f);
  // Beyond the wall only the ambient light is left (0.1² = 0.01 at most).
  EXPECT_LE(beyond, 0.0101f);
  EXPECT_GT(beyond, 0.005f);
}

TEST_F(TwoRooms, BoxOnTheFloorDarkensTheFloorBesideItsEdge) {
  // In the east room, which only the ambient light reaches: the floor
  // just beside where the crate goes, then with the crate there.
  bake.Bake();
  float bare = Luma(FloorAt({1.75f, 0, 0})), away = Luma(FloorAt({1.75f, 0, 1.5f}));
  Box("Crate", {2.5f, 0.25f, 0}, {1, 0.5f, 1});
  bake.Bake();
  float beside = Luma(FloorAt({1.75f, 0, 0}));
  EXPECT_LT(beside, bare * 0.85f);
  EXPECT_GT(beside, bare * 0.4f);                    // darker, not black
  EXPECT_EQ(Luma(FloorAt({1.75f, 0, 1.5f})), away);  // out of its reach, as it was
}

TEST_F(TwoRooms, SameSceneBakesTheSameLight) {
  Box("Crate", {-2.5f, 0.25f, 0}, {1, 0.5f, 1});
  bake.Bake();
  std::vector<Vec3> first = floor->baked->light;
  uint64_t firstId = floor->baked->id;
  bake.Bake();
  EXPECT_NE(floor->baked->id, firstId);  // a new bake, not the old one kept
  ASSERT_EQ(floor->baked->light.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(floor->baked->light[i], first[i]) << i;
}

TEST_F(TwoRooms, MovingThingsTakeTheLightWhereTheyStand) {
  // A figure on the hunter's layer is not baked (it moves), nor does it
  // cast the bake's shadows; the probes light it.
  MeshRenderer& figure = Box("Figure", {-1, 1, 0}, {0.4f, 1.8f, 0.4f}, 12);
  bake.Bake();
  EXPECT_FALSE(figure.baked);
  EXPECT_TRUE(floor->baked);
  AmbientCube nearLamp = *bake.Probe({-2, 1, 0.5f});
  AmbientCube corner = *bake.Probe({0.6f, 0.3f, 1.5f});  // behind the wall
  // Facing the lamp (up, from below it), and on average.
  float a = Luma(BakedLight::Sample(nearLamp, {0, 1, 0})),
        b = Luma(BakedLight::Sample(corner, {0, 1, 0}));
  EXPECT_GT(a, 10 * b);
  // Beside the lamp its lit side is the side towards it.
  AmbientCube side = *bake.Probe({-1, 2, 0});
  EXPECT_GT(Luma(BakedLight::Sample(side, {-1, 0, 0})), Luma(BakedLight::Sample(side, {1, 0, 0})));
}

// A doorway through the wall (1.1 wide, 2.2 high, about z 0): the lamp's
// light reaches the east room's floor and air through it, unless a leaf on
// the doors' layer stands shut in it at the bake. A leaf swung open beside
// the doorway, or inactive (taken out of the way), lets the light through.
// The shut leaf, lit by the probes where it stands, takes the lamp's light
// on its west face only.
TEST_F(TwoRooms, AShutDoorKeepsTheLampsLightInItsRoom) {
  world.Find("/House/Wall")->SetActive(false);
  Box("WallSouth", {0, 1.5f, -1.275f}, {0.2f, 3, 1.45f});
  Box("WallNorth", {0, 1.5f, 1.275f}, {0.2f, 3, 1.45f});
  Box("Lintel", {0, 2.6f, 0}, {0.2f, 0.8f, 1.1f});
  Object& shut = Box("Shut", {0, 1.1f, 0}, {0.06f, 2.2f, 1.1f}, 17).object();
  // On its hinge at the south jamb, turned against the wall.
  Object& open = Box("Open", {0.65f, 1.1f, -0.58f}, {1.1f, 2.2f, 0.06f}, 17).object();
  struct Case {
    const char* leaf;
    bool shutOn, openOn, lit;
  };
  for (Case c : {Case{"none", false, false, true}, Case{"shut", true, false, false},
                 Case{"swung open", false, true, true}}) {
    SCOPED_TRACE(c.leaf);
    shut.SetActive(c.shutOn);
    open.SetActive(c.openOn);
    bake.Bake();
    float floorLight = Luma(FloorAt({1, 0, 0}));
    float air = Luma(BakedLight::Sample(*bake.Probe({1, 1, 0}), {-1, 0, 0}));
    if (c.lit) {
      EXPECT_GT(floorLight, 0.1f);
      EXPECT_GT(air, 0.1f);
    } else {  // the ambient light alone (0.1² = 0.01 at most)
      EXPECT_LE(floorLight, 0.0101f);
      EXPECT_LE(air, 0.0101f);
    }
  }
  shut.SetActive(true);
  open.SetActive(false);
  bake.Bake();
  const AmbientCube& leaf = *bake.Probe({0, 1.1f, 0.2f});
  EXPECT_GT(Luma(BakedLight::Sample(leaf, {-1, 0, 0})), 0.1f);
  EXPECT_LE(Luma(BakedLight::Sample(leaf, {1, 0, 0})), 0.0101f);
}

TEST(ToneCurve, BrighterStaysBrighterAndNeverPastWhite) {
  float previous = ToneCurve::Apply(0);
  EXPECT_EQ(previous, 0);
  for (float x : {0.001f, 0.01f, 0.05f, 0.18f, 0.5f, 1.0f, 2.0f, 8.0f, 64.0f, 1e4f}) {
    float y = ToneCurve::Apply(x), twice = ToneCurve::Apply(2 * x);
    EXPECT_GT(twice, y) << x;
    EXPECT_LT(twice, 1) << x;
    EXPECT_GT(y, previous) << x;
    previous = y;
  }
  // A mid-grey is neither crushed nor blown: about a third of the way up
  // before the display's root.
  EXPECT_NEAR(ToneCurve::Apply(0.36f), 0.30f, 0.02f);
}

}  // namespace
// A rod's thin shadow falls on one baked vertex: that vertex stands for
// the patch of floor around it, most of which the lamp lights, so its
// light is the patch's mean, not the shadow's; away from the rod the patch
// changes nothing on an evenly lit floor.
TEST(BakedPatch, AThinShadowDarkensAVertexByItsShareOfThePatch) {
  RayBoxes boxes;
  boxes.Add(Matrix4::TRS({0, -0.05f, 0}, {}, {1, 1, 1}), {4, 0.05f, 4});
  boxes.Add(Matrix4::TRS({0, 0.5f, 0}, {}, {1, 1, 1}), {0.02f, 0.02f, 2});  // along z
  BakeLight lamp;
  lamp.position = {0, 2.5f, 0};
  lamp.color = {2, 2, 2};
  lamp.range = 8;
  BakedLight light(std::move(boxes), {lamp}, {0.05f, 0.05f, 0.05f});
  Vec3 up{0, 1, 0};
  float shade = Luma(light.At({0, 0, 0}, up)), patch = Luma(light.AtPatch({0, 0, 0}, up, 0.25f));
  float open = Luma(light.At({0.25f, 0, 0}, up));
  EXPECT_LT(shade, open * 0.5f);                    // the rod does shade the vertex itself
  EXPECT_GT(patch, shade + (open - shade) * 0.3f);  // the samples across the rod are lit
  EXPECT_LT(patch, open);
  Vec3 far{2.5f, 0, 2.5f};
  EXPECT_NEAR(Luma(light.AtPatch(far, up, 0.25f)), Luma(light.At(far, up)),
              Luma(light.At(far, up)) * 0.05f);
}

#endif
