#ifdef NOCTA_RENDER_TESTS
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/RenderQueue.h"

using namespace nocta;

namespace {

struct DrawQueue : ::testing::Test {
  Engine engine;
  World& world = engine.world();
  RenderQueue queue;
  Camera* camera = nullptr;
  std::vector<DrawItem*> solid, seeThrough;

  void SetUp() override {
    Object* eye = world.CreateObject("Eye");
    camera = &eye->AddComponent<Camera>();
    camera->farClip = 50;
  }
  MeshRenderer& Mesh(const char* name, Vec3 at, int layer = 0, Object* parent = nullptr) {
    Object* o = world.CreateObject(name, parent);
    o->transform().SetLocalPosition(at);
    o->SetLayer(layer);
    return o->AddComponent<MeshRenderer>();
  }
  std::vector<std::string> Drawn() {
    queue.Gather(world);
    queue.Select(*camera, 16.0f / 9, solid, seeThrough);
    std::vector<std::string> names;
    for (auto* list : {&solid, &seeThrough})
      for (DrawItem* d : *list) names.push_back(d->renderer->object().name());
    return names;
  }
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(DrawQueue, CameraDrawsOnlyTheLayersOfItsMask) {
  Mesh("wall", {0, 0, 5}, 8);
  Mesh("hunter", {1, 0, 5}, 12);
  Mesh("model", {-1, 0, 5}, 20);
  Mesh("bad layer", {0, 1, 5}, 40);
  camera->cullingMask = 1u << 8 | 1u << 12;
  EXPECT_EQ(Drawn(), (Names{"wall", "hunter"}));
  camera->cullingMask = 1u << 20;
  EXPECT_EQ(Drawn(), (Names{"model"}));
  camera->cullingMask = 0xffffffffu;
  EXPECT_EQ(Drawn().size(), 3u);  // a layer outside 0 ... 31 is on no mask
}

TEST_F(DrawQueue, InactiveObjectsDisabledMeshesAndUnseenPlacesAreLeftOut) {
  Mesh("seen", {0, 0, 5});
  Mesh("behind", {0, 0, -5});
  Mesh("far left", {-40, 0, 5});
  Mesh("beyond far", {0, 0, 60});
  Mesh("off", {0, 0, 6}).SetEnabled(false);
  MeshRenderer& parent = Mesh("hidden parent", {0, 0, 7});
  parent.object().SetActive(false);
  Mesh("child of hidden", {0, 0, 0}, 0, &parent.object());
  Mesh("big, centre behind", {0, 0, -2}).size = {10, 10, 10};  // reaches into view
  EXPECT_EQ(Drawn(), (Names{"big, centre behind", "seen"}));
}

TEST_F(DrawQueue, SolidNearFirstSeeThroughFarFirst) {
  queue.occlusionCulling = false;  // the near box hides the others
  Mesh("near", {0, 0, 3});
  Mesh("far", {0, 0, 9});
  Mesh("mid", {0, 0, 6});
  Mesh("glass near", {0, 0, 4}).color.a = 0.3f;
  Mesh("glass far", {0, 0, 8}).color.a = 0.3f;
  EXPECT_EQ(Drawn(), (Names{"near", "mid", "far", "glass far", "glass near"}));
}

TEST_F(DrawQueue, WorldMatricesFollowTheHierarchy) {
  MeshRenderer& root = Mesh("root", {0, 0, 10});
  root.object().transform().SetLocalEulerAngles({0, 90, 0});
  root.object().transform().SetLocalScale({2, 2, 2});
  Mesh("child", {0, 0, 1}, 0, &root.object());
  queue.Gather(world);
  auto it = std::find_if(queue.items().begin(), queue.items().end(),
                         [](const DrawItem& d) { return d.renderer->object().name() == "child"; });
  ASSERT_NE(it, queue.items().end());
  EXPECT_NEAR(Distance(it->center, {2, 0, 10}), 0, 1e-5f);  // turned right, twice as far
  EXPECT_NEAR(it->radius, 2 * std::sqrt(3.0f) / 2, 1e-5f);
}

TEST_F(DrawQueue, CamerasInDepthOrder) {
  camera->depth = 1;
  Object* a = world.CreateObject("Model");
  a->AddComponent<Camera>().depth = -1;
  Object* b = world.CreateObject("Overlay");
  b->AddComponent<Camera>().depth = 5;
  Object* off = world.CreateObject("Off");
  off->AddComponent<Camera>().SetEnabled(false);
  queue.Gather(world);
  Names order;
  for (Camera* c : queue.cameras()) order.push_back(c->object().name());
  EXPECT_EQ(order, (Names{"Model", "Eye", "Overlay"}));
}

// A long wall gets the four lamps nearest to its box among those whose
// range reaches the box, nearest first: measured to the box, a lamp at the
// wall's far end counts as near although the wall's centre is far from it.
TEST_F(DrawQueue, FourNearestPointLightsInRangeOfTheBox) {
  Mesh("wall", {0, 0, 0}).size = {10, 3, 0.2f};  // the box reaches z = ±0.1
  struct Lamp {
    const char* name;
    Vec3 at;
    float range, intensity;
  };
  const Lamp lamps[] = {
      {"2.9 away", {0, 0, 3.0f}, 6, 1},
      {"far end, 0.9 away", {4.5f, 0, 1.0f}, 2, 1},  // 4.6 from the centre
      {"0.4 away", {0, 0, -0.5f}, 6, 1},
      {"out of range", {0, 0, -0.7f}, 0.5f, 1},  // 0.6 away: would be second
      {"off", {0, 0, 0.3f}, 6, 0},
      {"1.4 away", {0, 0, -1.5f}, 6, 1},
      {"2.4 away", {0, 0, 2.5f}, 6, 1},           // the fifth in range: left out
      {"beside the end", {5.5f, 0, 0}, 0.4f, 1},  // 0.5 past the end, reaches 0.4
  };
  for (const Lamp& l : lamps) {
    Object* o = world.CreateObject(l.name);
    o->transform().SetPosition(l.at);
    auto& light = o->AddComponent<Light>();
    light.range = l.range;
    light.intensity = l.intensity;
  }
  Object* sun = world.CreateObject("sun");
  sun->AddComponent<Light>().type = LightType::kDirectional;
  sun->transform().SetEulerAngles({90, 0, 0});
  queue.Gather(world);
  ASSERT_NE(queue.directional(), nullptr);
  EXPECT_NEAR(queue.directional()->direction.y, -1, 1e-5f);
  const LightItem* picked[Light::kMaxPointLights];
  int n = queue.PickPointLights(queue.items()[0], picked);
  Names names;
  for (int i = 0; i < n; ++i) names.push_back(picked[i]->light->object().name());
  EXPECT_EQ(names, (Names{"0.4 away", "far end, 0.9 away", "1.4 away", "2.4 away"}));

  // Fewer in range than the limit: all of them; equally near ones keep the
  // order they were gathered in, so a mesh's lights do not swap between
  // frames.
  Mesh("cube", {0, 0, 40});
  for (const char* name : {"left", "right"}) {
    Object* o = world.CreateObject(name);
    o->transform().SetPosition({name[0] == 'l' ? -2.0f : 2.0f, 0, 40});
  }
  world.Find("/left")->AddComponent<Light>().range = 3;
  world.Find("/right")->AddComponent<Light>().range = 3;
  queue.Gather(world);
  ASSERT_EQ(queue.PickPointLights(queue.items()[1], picked), 2);
  EXPECT_EQ(picked[0]->light->object().name(), "left");
  EXPECT_EQ(picked[1]->light->object().name(), "right");
}

// The view test takes the tighter of the bounding box and sphere: a long
// wall off to the side whose sphere would reach into view is left out.
TEST_F(DrawQueue, LongWallBesideTheViewIsCulledByItsBox) {
  Mesh("wall along z", {-12, 0, 0}).size = {0.2f, 3, 20};
  Mesh("seen", {0, 0, 5});
  EXPECT_EQ(Drawn(), (Names{"seen"}));
}

// Solid meshes are drawn nearest first by their boxes: the floor under the
// camera comes before a box ahead whose centre is nearer than the floor's.
TEST_F(DrawQueue, SolidOrderGoesByTheNearestPointOfTheBox) {
  Mesh("box ahead", {0, 0, 3});
  Mesh("floor", {0, -1.5f, 5}).size = {20, 0.1f, 20};  // centre 5.2 away, box 1.45
  EXPECT_EQ(Drawn(), (Names{"floor", "box ahead"}));
}

// Meshes wholly behind big solid boxes are left out; anything that could
// show a pixel past an edge stays in. A wall with a doorway 1 m wide,
// 5 m ahead of the camera.
TEST_F(DrawQueue, MeshesWhollyBehindBigSolidBoxesAreLeftOut) {
  Mesh("left of the door", {-1.75f, 0, 5}).size = {2.5f, 4, 0.2f};
  Mesh("right of the door", {1.75f, 0, 5}).size = {2.5f, 4, 0.2f};
  struct Case {
    const char* name;
    Vec3 at, size;
    bool drawn;
  };
  const Case cases[] = {
      {"through the doorway", {0, 0, 10}, {0.4f, 0.4f, 0.4f}, true},
      {"behind the right part", {2, 0, 10}, {0.4f, 0.4f, 0.4f}, false},
      {"behind, big", {-3, 0, 14}, {2, 2, 2}, false},
      {"behind, reaching over the top", {2, 4, 10}, {0.4f, 1, 0.4f}, true},
      {"behind, reaching into the doorway", {1.2f, 0, 10}, {1.4f, 0.4f, 0.4f}, true},
      {"beside the wall", {8, 0, 10}, {0.4f, 0.4f, 0.4f}, true},
      {"in front", {2, 0, 3}, {0.4f, 0.4f, 0.4f}, true},
  };
  for (const Case& c : cases) Mesh(c.name, c.at).size = c.size;
  Names drawn = Drawn();
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "left of the door"), 1);
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "right of the door"), 1);
  for (const Case& c : cases)
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), c.name), c.drawn ? 1 : 0) << c.name;
  queue.occlusionCulling = false;
  EXPECT_EQ(Drawn().size(), 2 + std::size(cases));
}

// Where two occluders meet (a wall's two halves, a wall under the
// ceiling), the pixels along the seam are covered by both together: what
// lies behind the seam is hidden like what lies behind either.
TEST_F(DrawQueue, OccludersMeetingAtASeamHideWhatIsBehindIt) {
  Mesh("left half", {-1.4f, 0, 5}).size = {3, 4, 0.2f};
  Mesh("right half", {1.6f, 0, 5}).size = {3, 4, 0.2f};
  Mesh("ceiling", {0, 2.05f, 3}).size = {6, 0.1f, 4.2f};
  Mesh("behind the seam", {0.1f, 0, 9}).size = {0.4f, 0.4f, 0.4f};
  Mesh("behind the top edge", {1, 3.7f, 9}).size = {0.4f, 0.6f, 0.4f};
  Names drawn = Drawn();
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, (Names{"ceiling", "left half", "right half"}));
}

// A wall beside the camera reaching behind it still hides the room on its
// other side; see-through boxes hide nothing, and neither does a box seen
// from inside (its faces are culled).
TEST_F(DrawQueue, OcclusionCutsAtTheNearPlaneAndSkipsGlassAndInsides) {
  Mesh("side wall", {1.5f, 0, 0}).size = {0.2f, 4, 40};
  Mesh("next room", {4, 0, 8}).size = {0.4f, 0.4f, 0.4f};
  MeshRenderer& glass = Mesh("glass", {-1, 0, 5});
  glass.size = {1.5f, 4, 0.2f};
  glass.color.a = 0.4f;
  Mesh("behind the glass", {-1, 0, 10}).size = {0.4f, 0.4f, 0.4f};
  Mesh("around the camera", {0, 0, 0}).size = {1, 1, 1};
  Mesh("ahead", {0, 0, 6}).size = {0.4f, 0.4f, 0.4f};
  // A wall seen at a slant, from (-7, 4.7) to (-2, 13.3): a box in front of
  // its far part is nearer than the wall there, though farther than the
  // wall's near end.
  MeshRenderer& slant = Mesh("slanted wall", {-4.5f, 0, 9});
  slant.size = {10, 4, 0.2f};
  slant.object().transform().SetEulerAngles({0, -60, 0});
  Mesh("before the slanted wall", {-2.5f, 0, 10.8f}).size = {0.4f, 0.4f, 0.4f};
  Mesh("behind the slanted wall", {-3.3f, 0, 14.4f}).size = {0.4f, 0.4f, 0.4f};
  Names drawn = Drawn();
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, (Names{"ahead", "around the camera", "before the slanted wall",
                          "behind the glass", "glass", "side wall", "slanted wall"}));
}

TEST(Light, FalloffIsOneAtTheLightAndZeroAtItsRange) {
  EXPECT_FLOAT_EQ(Light::Falloff(0, 5), 1);
  EXPECT_FLOAT_EQ(Light::Falloff(5, 5), 0);
  EXPECT_FLOAT_EQ(Light::Falloff(7, 5), 0);
  float previous = 1;
  for (float d = 0.25f; d < 5; d += 0.25f) {
    EXPECT_LT(Light::Falloff(d, 5), previous) << d;
    previous = Light::Falloff(d, 5);
  }
}

// A baked room's plain boxes, whatever their colours, come as their
// batch's one draw (a patterned one keeps its own); one of them moved or
// gone, each left draws on its own (the batch would show it where it
// was), and back in place they join again.
TEST_F(DrawQueue, ABatchStandsForItsMembersWhileAllStayWhereTheBakeFoundThem) {
  Object* house = world.CreateObject("House");
  house->AddComponent<LightBake>();
  Object* room = world.CreateObject("Room", house);
  MeshRenderer* boxes[3];
  for (int i = 0; i < 3; ++i) boxes[i] = &Mesh("box", {-1.0f + i, 0, 5}, 0, room);
  boxes[2]->color = {0.2f, 0.4f, 0.6f, 1};
  Mesh("wood", {0, 1.5f, 5}, 0, room).pattern = Pattern::kWood;
  engine.Frame(1 / 60.0f);  // bakes
  auto batches = [&] {
    Drawn();
    int n = 0;
    for (DrawItem* d : solid) n += d->batch != nullptr;
    return std::pair{n, solid.size()};
  };
  EXPECT_EQ(batches(), (std::pair{1, size_t{2}}));
  EXPECT_EQ(solid[0]->batch ? solid[0]->batch->members : solid[1]->batch->members, 3);

  boxes[1]->object().transform().SetLocalPosition({0, 0.2f, 5});
  EXPECT_EQ(batches(), (std::pair{0, size_t{4}}));
  boxes[1]->object().transform().SetLocalPosition({0, 0, 5});
  EXPECT_EQ(batches(), (std::pair{1, size_t{2}}));
  boxes[2]->object().SetActive(false);
  EXPECT_EQ(batches(), (std::pair{0, size_t{3}}));
  boxes[2]->object().SetActive(true);
  queue.staticBatching = false;
  EXPECT_EQ(batches(), (std::pair{0, size_t{4}}));
}

// A big baked mesh is cut into parts that keep every triangle once: the
// camera draws the runs of them it sees, and all of them as one draw when
// it sees the whole mesh.
TEST_F(DrawQueue, ABigBakedMeshDrawsTheRunsOfItsPartsInView) {
  Object* house = world.CreateObject("House");
  house->AddComponent<LightBake>();
  MeshRenderer& floor = Mesh("floor", {0, -1.5f, 0}, 0, house);
  floor.size = {20, 0.1f, 20};
  engine.Frame(1 / 60.0f);
  EXPECT_FALSE(floor.baked) << "a frame with nothing drawn bakes nothing";
  queue.Gather(world);  // the first gathering bakes
  ASSERT_TRUE(floor.baked);
  const BakedMesh& baked = *floor.baked;
  ASSERT_GT(baked.parts.size(), 4u);
  // The parts run through the index list in turn, each within its
  // vertices, and their triangles have the box's whole surface.
  uint32_t next = 0;
  double area = 0;
  for (const MeshPart& p : baked.parts) {
    EXPECT_EQ(p.first, next);
    next += p.count;
    for (uint32_t t = p.first; t < p.first + p.count; t += 3) {
      Vec3 v[3];
      for (int k = 0; k < 3; ++k) {
        uint32_t i = baked.mesh.indices[t + k];
        ASSERT_TRUE(i >= p.firstVertex && i <= p.lastVertex);
        v[k] = baked.mesh.vertices[i].position;
      }
      area += Cross(v[1] - v[0], v[2] - v[0]).Length() / 2;
    }
  }
  EXPECT_EQ(next, baked.mesh.indices.size());
  EXPECT_NEAR(area, 2 * (20 * 20 + 2 * 20 * 0.1), 0.01);

  auto floorDraws = [&] {
    Drawn();
    std::vector<uint32_t> counts;
    for (DrawItem* d : solid)
      if (d->renderer == &floor) counts.push_back(d->count);
    return counts;
  };
  camera->object().transform().SetPosition({0, 0, 5});  // the last metres ahead
  std::vector<uint32_t> counts = floorDraws();
  uint32_t drawn = 0;
  for (uint32_t c : counts) drawn += c;
  EXPECT_GT(drawn, 0u);
  EXPECT_LT(drawn, baked.mesh.indices.size() / 2);
  EXPECT_EQ(std::count(counts.begin(), counts.end(), 0u), 0);  // none drawn whole

  camera->object().transform().SetPosition({0, 30, 0});
  camera->object().transform().SetEulerAngles({90, 0, 0});
  EXPECT_EQ(floorDraws(), std::vector<uint32_t>{static_cast<uint32_t>(baked.mesh.indices.size())});
}

// The parts of a big mesh in view draw one after another from the place of
// its nearest part, so nothing changes the state between them; the other
// meshes keep their near-first order. The camera looks along a floor with
// small boxes standing between its nearer and farther parts.
TEST_F(DrawQueue, PartsOfOneMeshDrawBackToBackFromItsNearestPart) {
  Object* house = world.CreateObject("House");
  house->AddComponent<LightBake>();
  Mesh("floor", {0, -1.5f, 0}, 0, house).size = {20, 0.1f, 20};
  Mesh("far", {0, 0, 4}).size = {0.2f, 0.2f, 0.2f};
  Mesh("near", {0, 0, -4}).size = {0.2f, 0.2f, 0.2f};
  engine.Frame(1 / 60.0f);  // bakes
  camera->object().transform().SetPosition({0, 0, -12});
  Names drawn = Drawn();
  auto floors = std::count(drawn.begin(), drawn.end(), "floor");
  ASSERT_GE(floors, 2);  // else there is nothing to group
  Names expected(static_cast<size_t>(floors), "floor");
  expected.insert(expected.end(), {"near", "far"});
  EXPECT_EQ(drawn, expected);
  for (DrawItem* d : solid) EXPECT_GE(d->nearDistance, solid[0]->nearDistance);
}

#endif  // NOCTA_RENDER_TESTS
