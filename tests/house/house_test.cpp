// The shipped house: the fixed points other code relies on, floors and
// walls that hold, doors that work, and every item and puzzle spot in place
// and focusable. Loaded headless and probed with the physics queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/flow/GameMaster.h"
#include "game/house/MyDoor.h"
#include "game/player/ItemID.h"

namespace nocta::test {
namespace {

constexpr uint32_t kWalls = LayerBit(8);
constexpr uint32_t kFloors = LayerBit(9);
constexpr uint32_t kGuard = LayerBit(10);
constexpr uint32_t kFocus = LayerBit(11);
constexpr int kDoorLayer = 17;

struct Box {
  Vec3 min, max;
  bool Contains(Vec3 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
           p.z <= max.z;
  }
};

// The world-space bounds of an object's box collider.
Box WorldBox(const Object& o) {
  const BoxCollider* c = o.GetComponent<BoxCollider>();
  EXPECT_NE(c, nullptr) << o.Path();
  Box b{{1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}};
  if (!c) return b;
  for (int i = 0; i < 8; ++i) {
    Vec3 corner{(i & 1 ? 0.5f : -0.5f) * c->size.x, (i & 2 ? 0.5f : -0.5f) * c->size.y,
                (i & 4 ? 0.5f : -0.5f) * c->size.z};
    Vec3 p = o.transform().TransformPoint(c->center + corner);
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
  }
  return b;
}

bool IsJapanese(const std::string& s) {
  return std::any_of(s.begin(), s.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

struct House : ::testing::Test {
  std::unique_ptr<Engine> engine;

  void SetUp() override {
    EngineOptions o;
    o.seed = 3;
    o.seeded = true;
    engine = std::make_unique<Engine>(o);
    RegisterGameTypes();
    engine->scenes().LoadNow("Stage1");
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(1.0f / 60);
  }
  Object& At(const std::string& path) {
    Object* o = engine->world().Find(path);
    if (!o) throw std::runtime_error("no object at " + path);
    return *o;
  }
  std::vector<Object*> Tagged(const std::set<std::string>& tags) {
    std::vector<Object*> out;
    engine->world().ForEachObject([&](Object& o) {
      if (tags.count(o.tag())) out.push_back(&o);
    });
    return out;
  }
  bool Blocked(Vec3 from, Vec3 to, uint32_t mask, RaycastHit* hit = nullptr) {
    return engine->physics().Linecast(from, to, mask, hit);
  }
  // The height of the floor under (x, z), looking down from `from`.
  float FloorBelow(float x, float from, float z) {
    RaycastHit hit;
    if (!engine->physics().Raycast({x, from, z}, {0, -1, 0}, 3, kFloors, &hit)) return -100;
    return hit.point.y;
  }
};

TEST_F(House, FrontDoorwayIsCentredOnItsLineAndTheExitZoneLiesJustOutside) {
  Object& door = At("/House/Hall/FrontDoor");
  EXPECT_NEAR(door.transform().position().x, -0.7f, 1e-4f);
  EXPECT_NEAR(door.transform().position().z, 0.0f, 1e-4f);
  // Through the wall z = 0, 1 m up: open from x -1.25 to -0.15, wall beyond.
  struct Probe {
    float x;
    bool wall;
  };
  for (Probe p :
       {Probe{-1.35f, true}, {-1.2f, false}, {-0.7f, false}, {-0.2f, false}, {-0.05f, true}})
    EXPECT_EQ(Blocked({p.x, 1, 0.6f}, {p.x, 1, -0.6f}, kWalls), p.wall) << "x " << p.x;
  // The locked door's guard stops the player until the key opens it.
  EXPECT_TRUE(Blocked({-0.7f, 1, 0.6f}, {-0.7f, 1, -0.6f}, kGuard));

  Box exit = WorldBox(At("/ExitZone"));
  EXPECT_NEAR(exit.min.z, -1.5f, 1e-4f);
  EXPECT_NEAR(exit.max.z, -0.3f, 1e-4f);
  // The companion's walk: from (-0.7, 1, 2) out through the door to (-0.7, 1, -1).
  EXPECT_TRUE(exit.Contains({-0.7f, 1, -1}));
  EXPECT_FALSE(exit.Contains({-0.7f, 1, 1}));
  EXPECT_TRUE(At("/ExitZone").GetComponent<BoxCollider>()->isTrigger);
}

TEST_F(House, StartRoomIsEnclosedByItsZoneAndFacesTheHallThroughItsDoor) {
  Box room = WorldBox(At("/House/StartRoom/RoomOut"));
  EXPECT_NEAR(room.min.x, 6, 1e-4f);
  EXPECT_NEAR(room.max.x, 12, 1e-4f);
  EXPECT_NEAR(room.min.z, 2, 1e-4f);
  EXPECT_NEAR(room.max.z, 9, 1e-4f);
  EXPECT_NEAR(room.min.y, 0, 1e-4f);
  EXPECT_NEAR(room.max.y, 3.4f, 1e-4f);
  EXPECT_TRUE(At("/House/StartRoom/RoomOut").GetComponent<BoxCollider>()->isTrigger);

  Vec3 door = At("/House/StartRoom/Door").transform().position();
  EXPECT_NEAR(door.x, 6, 1e-4f);  // in the west wall
  // The point the hunter is sent to stands in the hall before the door; the
  // gate sits on the doorway's hall side and looks into the room.
  Vec3 front = At("/House/StartRoom/frontRoom").transform().position();
  EXPECT_LT(front.x, 6);
  EXPECT_NEAR(front.z, door.z, 1e-4f);
  Object& gate = At("/House/StartRoom/Gate");
  EXPECT_LT(gate.transform().position().x, 6);
  EXPECT_GT(gate.transform().forward().x, 0.99f);
  Box gateBox = WorldBox(gate);
  EXPECT_LT(gateBox.max.x, 6);
  EXPECT_TRUE(gateBox.Contains({5.5f, 1, door.z}));
  // The game master closes this door on a resume.
  EXPECT_EQ(GameMaster::instance()->myroomdoor.get(), &At("/House/StartRoom/Door/Hinge/Leaf"));
  // The hunter is spawned in the hall's north-west corner.
  Object& spawner = At("/House/Spawner");
  EXPECT_EQ(GameMaster::instance()->eSpawner.get(), &spawner);
  EXPECT_LT(spawner.transform().position().x, -4);
  EXPECT_GT(spawner.transform().position().z, 8);
}

TEST_F(House, EveryRoomHasItsFloorAtItsStoreysHeight) {
  struct Probe {
    const char* where;
    float x, z, y;
  };
  const Probe probes[] = {
      {"hall", 0, 5, 0},
      {"start room", 9, 5.5f, 0},
      {"living room", -9, 4, 0},
      {"library", -8, 19, 0},
      {"gallery", 0, 17, 0},
      {"dining room", 8, 12, 0},
      {"kitchen", 6.5f, 19, 0},
      {"store room", 10.5f, 21, 0},
      {"front yard", -0.7f, -3, 0},
      {"landing", 0, 5, 3.5f},
      {"corridor", 0, 17, 3.5f},
      {"study", -8, 16, 3.5f},
      {"bedroom", 8, 18, 3.5f},
      {"bathroom", -9, 6, 3.5f},
      {"back room", 8, 6, 3.5f},
      {"stairs' top", -4.2f, 9.3f, 3.5f},
  };
  for (const Probe& p : probes)
    EXPECT_NEAR(FloorBelow(p.x, p.y + 1.2f, p.z), p.y, 1e-3f) << p.where;
  // The stairwell is open: halfway up, what is under the landing's height is
  // the ramp, 1.75 up (the stairs rise 3.5 over 6 m, westwards from x 2.2).
  EXPECT_NEAR(FloorBelow(-0.8f, 4.7f, 9.3f), 1.75f, 0.02f);
  EXPECT_NEAR(FloorBelow(2.0f, 1.0f, 9.3f), 3.5f * 0.2f / 6, 0.02f);
  // The storeys are sealed from each other elsewhere.
  EXPECT_TRUE(Blocked({0, 1.6f, 5}, {0, 5.1f, 5}, kFloors));
  EXPECT_TRUE(Blocked({8, 1.6f, 14}, {8, 5.1f, 14}, kFloors));
}

TEST_F(House, WallsSeparateTheRoomsAndDoorwaysAndArchesOpenThem) {
  struct Segment {
    const char* what;
    Vec3 from, to;
    uint32_t mask;
    bool blocked;
  };
  const uint32_t open = kWalls | kGuard;
  const Segment segments[] = {
      {"hall | living room", {-5, 1, 3}, {-7, 1, 3}, kWalls, true},
      {"hall | start room", {5, 1, 3.5f}, {7, 1, 3.5f}, kWalls, true},
      {"hall | library", {-5.8f, 1, 9.5f}, {-5.8f, 1, 10.5f}, kWalls, true},
      {"hall | gallery", {0, 1, 9.5f}, {0, 1, 10.5f}, kWalls, true},
      {"library | gallery", {-5, 1, 15}, {-3, 1, 15}, kWalls, true},
      {"gallery | dining room", {3, 1, 17}, {5, 1, 17}, kWalls, true},
      {"dining room | kitchen", {5, 1, 17.5f}, {5, 1, 18.5f}, kWalls, true},
      {"kitchen | store room", {8.5f, 1, 19}, {9.5f, 1, 19}, kWalls, true},
      {"start room | yard", {11, 1, 5}, {13, 1, 5}, kWalls, true},
      {"landing | bathroom", {-5, 4.5f, 3}, {-7, 4.5f, 3}, kWalls, true},
      {"landing | back room", {5, 4.5f, 3.5f}, {7, 4.5f, 3.5f}, kWalls, true},
      {"landing | study", {-5.8f, 4.5f, 9.5f}, {-5.8f, 4.5f, 10.5f}, kWalls, true},
      {"landing | corridor", {0, 4.5f, 9.5f}, {0, 4.5f, 10.5f}, kWalls, true},
      {"study | corridor", {-5, 4.5f, 16}, {-3, 4.5f, 16}, kWalls, true},
      {"corridor | bedroom", {3, 4.5f, 16}, {5, 4.5f, 16}, kWalls, true},
      {"arch hall > gallery", {3.1f, 1, 9.5f}, {3.1f, 1, 10.5f}, open, false},
      {"arch dining room > kitchen", {6.5f, 1, 17.5f}, {6.5f, 1, 18.5f}, open, false},
      {"arch landing > corridor", {3.1f, 4.5f, 9.5f}, {3.1f, 4.5f, 10.5f}, open, false},
      {"planks over the store room's door", {8.5f, 1, 21}, {9.5f, 1, 21}, kFocus, true},
      {"grille over the back room's door", {5.5f, 4.5f, 5.55f}, {6.5f, 4.5f, 5.55f}, kFocus, true},
  };
  for (const Segment& s : segments) EXPECT_EQ(Blocked(s.from, s.to, s.mask), s.blocked) << s.what;

  // What a wall or floor shows is what stops: its box mesh and its collider
  // are one box.
  engine->world().ForEachObject([&](Object& o) {
    if (o.layer() != 8 && o.layer() != 9) return;
    auto* mesh = o.GetComponent<MeshRenderer>();
    auto* box = o.GetComponent<BoxCollider>();
    if (!mesh || !box || mesh->mesh != MeshKind::kBox) return;
    EXPECT_TRUE(mesh->size == box->size && box->center == Vec3{}) << o.Path();
  });
  // No wall reaches through a floor into the storey above or below.
  engine->world().ForEachObject([&](Object& o) {
    if (o.layer() != 8 || !o.GetComponent<BoxCollider>()) return;
    Box b = WorldBox(o);
    bool ground = b.min.y > -1e-3f && b.max.y < 3.4f + 1e-3f;
    bool upper = b.min.y > 3.5f - 1e-3f && b.max.y < 6.8f + 1e-3f;
    EXPECT_TRUE(ground || upper) << o.Path() << " spans y " << b.min.y << " to " << b.max.y;
  });
}

// An item's place (and every item, whose root is its bottom) rests on a
// floor or a piece of furniture: nothing floats, nothing starts buried.
TEST_F(House, EveryItemAndItemPlaceRestsOnASurface) {
  std::vector<Object*> spots = Tagged({"Item"});
  for (const char* group : {"/House/Places/Diaries", "/House/Places/Heads", "/House/Places/Books"})
    for (auto& place : At(group).children()) spots.push_back(place.get());
  EXPECT_EQ(spots.size(), 14u + 14u);  // fourteen items, fourteen places
  const uint32_t surfaces = kAllLayers & ~kFocus;
  for (Object* o : spots) {
    if (!o->activeInHierarchy()) continue;  // the key in the closed safe
    Vec3 p = o->transform().position();
    RaycastHit hit;
    ASSERT_TRUE(engine->physics().Raycast(p + Vec3{0, 0.05f, 0}, {0, -1, 0}, 1, surfaces, &hit))
        << o->Path();
    EXPECT_NEAR(hit.distance, 0.05f, 0.03f) << o->Path() << " on " << hit.collider->object().Path();
  }
  // Dealt out and left alone for two seconds, no item falls, rolls or is
  // thrown out of a piece of furniture.
  std::vector<std::pair<Object*, Vec3>> items;
  for (Object* o : Tagged({"Item"}))
    if (o->activeInHierarchy()) items.push_back({o, o->transform().position()});
  Frames(120);
  for (auto& [o, p] : items)
    EXPECT_LT((o->transform().position() - p).Length(), 0.03f) << o->Path();
}

TEST_F(House, EveryDoorIsAClosedMyDoorOnTheDoorLayerThatItsGuardBlocks) {
  std::vector<Object*> doors = Tagged({"Door"});
  doors.push_back(&At("/House/Hall/FrontDoor/Hinge/Leaf"));
  EXPECT_EQ(doors.size(), 11u);  // eight room doors, two closets and the front door
  for (Object* leaf : doors) {
    SCOPED_TRACE(leaf->Path());
    EXPECT_EQ(leaf->layer(), kDoorLayer);
    MyDoor* door = leaf->GetComponent<MyDoor>();
    ASSERT_NE(door, nullptr);
    EXPECT_FALSE(door->_GetSTOpened());
    ASSERT_TRUE(door->gard);
    EXPECT_TRUE(door->gard->isEnabled());
    // The doorway itself is open in the walls; the closed door's guard fills it.
    Object& root = *leaf->parent()->parent();
    Vec3 mid = root.transform().position() + Vec3{0, 1, 0};
    Vec3 across = root.transform().forward() * 0.6f;
    EXPECT_FALSE(Blocked(mid - across, mid + across, kWalls));
    RaycastHit hit;
    EXPECT_TRUE(Blocked(mid - across, mid + across, kGuard, &hit));
    if (hit.collider) {
      EXPECT_EQ(hit.collider, door->gard.get());
    }
  }
}

TEST_F(House, EveryItemIsThereOnceWithAJapaneseName) {
  // (id, collectable): the four diaries, the tools, the trap's pieces, the
  // books and heads, the key in the safe and one piece of junk.
  std::map<std::pair<int, bool>, int> expected;
  for (int d = 0; d < 4; ++d) expected[{d, true}] = 1;
  for (int id : {1, 2, 39, 40, 77, 78, 79, 80, 99, 999}) expected[{id, false}] = 1;
  std::map<std::pair<int, bool>, int> found;
  for (Object* o : Tagged({"Item"})) {
    SCOPED_TRACE(o->Path());
    ItemID* id = o->GetComponent<ItemID>();
    ASSERT_NE(id, nullptr);
    EXPECT_TRUE(IsJapanese(id->itemName)) << id->itemName;
    ++found[{id->itemID, id->collect}];
  }
  EXPECT_EQ(found, expected);
  // The key waits, hidden, in the safe; the zombie heads go by their name.
  EXPECT_FALSE(At("/House/Study/Safe/Key").activeSelf());
  int heads = 0;
  for (Object* o : Tagged({"Item"})) heads += o->name() == "ZombieHead";
  EXPECT_EQ(heads, 2);
}

TEST_F(House, EveryPuzzleSpotCanBeFocusedAndNamesWhatItIs) {
  // Layers that end the focus ray, and layers it looks through.
  const std::set<int> stops{0, 8, 9, 12, 15}, through{2, 10, 16};
  std::set<int> gimmicks;
  for (Object* o : Tagged({"Item", "Panel", "Gimic", "Door", "SafeBox", "Poster"})) {
    SCOPED_TRACE(o->Path());
    EXPECT_FALSE(stops.count(o->layer()) || through.count(o->layer())) << "layer " << o->layer();
    Collider* c = o->GetComponent<Collider>();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->isTrigger);
    if (o->tag() == "Door") continue;  // named by its door
    ItemID* id = o->GetComponent<ItemID>();
    ASSERT_NE(id, nullptr);
    EXPECT_TRUE(IsJapanese(id->itemName)) << id->itemName;
    if (o->tag() == "Gimic" || o->tag() == "SafeBox") gimmicks.insert(id->itemID);
  }
  for (int g : {1, 2, 39, 77, 78, 79, 80, 98, 99})
    EXPECT_TRUE(gimmicks.count(g)) << "gimmick " << g;
  EXPECT_EQ(At("/House/Study/Safe").tag(), "SafeBox");
  EXPECT_EQ(At("/House/Living/Poster").tag(), "Poster");
  EXPECT_EQ(At("/House/Gallery/Niche/Panel").tag(), "Panel");
}

TEST_F(House, ShelvesHideTheirDigitsUntilTheyReachTheirTargets) {
  GameMaster& gm = *GameMaster::instance();
  ASSERT_EQ(gm.secret_num_text.size(), 6u);
  for (auto& t : gm.secret_num_text) ASSERT_TRUE(t);
  Object& house = At("/House");
  EXPECT_TRUE(house.transform().position() == Vec3{});

  struct Reveal {
    const char* shelf;
    int digit;
    Vec3 target;
    float yaw;
  };
  const Reveal reveals[] = {
      {"/House/Bookshelf1F", 2, {-11.9f, 0, 17.8f}, 270},
      {"/House/Bookshelf2F", 3, {-11.1f, 3.5f, 23.9f}, 90},
      {"/House/ScaleShelf", 4, {11.9f, 3.5f, 17.8f}, 90},
  };
  std::vector<Vec3> faces;
  for (const Reveal& r : reveals) {
    Object& shelf = At(r.shelf);
    // Moved to fixed local targets, so they must hang straight off the root.
    EXPECT_EQ(shelf.parent(), &house) << r.shelf;
    Object& digit = gm.secret_num_text[r.digit]->object();
    Vec3 face = digit.transform().position() - digit.transform().forward() * 0.02f;
    faces.push_back(face);
    RaycastHit hit;
    EXPECT_TRUE(Blocked(face - digit.transform().forward() * 1.5f, face, kFocus | 1u, &hit))
        << r.shelf;
    if (hit.collider) {
      EXPECT_EQ(&hit.collider->object(), &shelf);
    }
    shelf.transform().SetLocalPosition(r.target);
    shelf.transform().SetLocalEulerAngles({0, r.yaw, 0});
  }
  Frames(2);
  for (size_t i = 0; i < faces.size(); ++i) {
    Object& digit = gm.secret_num_text[reveals[i].digit]->object();
    EXPECT_FALSE(Blocked(faces[i] - digit.transform().forward() * 1.5f, faces[i], kFocus | 1u))
        << reveals[i].shelf;
  }
  // The other digits wait, hidden, on the zombie figures' foreheads (on
  // the head bone, so they turn with the head) and in the flower box.
  for (auto [digit, holder] :
       {std::pair{0, "/House/Dining/Zombie1/Model/Hips/Spine/Chest/Neck/Head"},
        {5, "/House/BackRoom/Zombie2/Model/Hips/Spine/Chest/Neck/Head"},
        {1, "/House/Living/FlowerBox"}}) {
    Object& d = gm.secret_num_text[digit]->object();
    EXPECT_EQ(d.parent(), &At(holder));
    EXPECT_FALSE(d.activeSelf());
  }
}

// The hunter's navigation: from its spawner it reaches every patrol point
// on both floors (through the doorways and up the stairs), never the start
// room, and never the yard through the front door.
TEST_F(House, TheHunterWalksToEveryPatrolPointButNeverIntoTheStartRoom) {
  const NavMesh& mesh = engine->navigation().mesh();
  ASSERT_FALSE(mesh.empty()) << engine->navigation().buildError();
  Vec3 spawn = At("/House/Spawner").transform().position();
  std::vector<Vec3> path;
  for (auto& point : At("/House/Patrol").children()) {
    Vec3 goal = point->transform().position();
    ASSERT_TRUE(mesh.FindPath(spawn, goal, &path)) << point->Path();
    Vec3 end = path.back();
    EXPECT_LT((Vec3{end.x, 0, end.z} - Vec3{goal.x, 0, goal.z}).Length(), 0.5f) << point->Path();
    EXPECT_NEAR(end.y, goal.y, 0.3f) << point->Path();
  }
  for (Vec3 outside : {Vec3{9, 0, 5.5f}, Vec3{-0.7f, 0, -3}}) {
    ASSERT_TRUE(mesh.FindPath(spawn, outside, &path));
    EXPECT_GT((path.back() - outside).Length(), 1.0f) << outside.x << " " << outside.z;
    for (Vec3 c : path) EXPECT_TRUE(c.x < 6 && c.z > 0) << c.x << " " << c.z;
  }
}

}  // namespace
}  // namespace nocta::test
