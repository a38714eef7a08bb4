// The physics components as scene files name them, stepped by the engine's
// frames.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/TempDir.h"

namespace nocta::test {
namespace {

struct ScenePhysics : ::testing::Test {
  TempDir dir;
  std::unique_ptr<Engine> engine;
  void SetUp() override {
    std::filesystem::create_directories(dir.path() / "scenes");
    EngineOptions o;
    o.assetsDir = dir.str();
    engine = std::make_unique<Engine>(o);
  }
  void Write(const std::string& scene, const std::string& text) {
    std::ofstream(dir / ("scenes/" + scene + ".json")) << text;
  }
};

TEST_F(ScenePhysics, ComponentsLoadWithTheirFieldsAndFallUnderTheFrame) {
  Write("Room", R"({"objects": [
    {"name": "Floor", "layer": 8, "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "size": [10, 1, 10]}]},
    {"name": "Crate", "position": [0, 2, 0],
     "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5], "center": [0, 0.25, 0]},
                    {"type": "RigidBody", "mass": 3, "drag": 0.5, "angularDrag": 1,
                     "useGravity": true, "isKinematic": false, "freezeRotation": true,
                     "continuous": false}]},
    {"name": "Player", "position": [3, 1, 0],
     "components": [{"type": "CapsuleCollider", "radius": 0.3, "height": 1.8},
                    {"type": "RigidBody", "isKinematic": true}]},
    {"name": "Zone", "components": [{"type": "SphereCollider", "radius": 2, "isTrigger": true}]}
  ]})");
  engine->scenes().LoadNow("Room");
  World& w = engine->world();
  auto* rb = w.Find("/Crate")->GetComponent<RigidBody>();
  EXPECT_EQ(rb->mass, 3);
  EXPECT_EQ(rb->drag, 0.5f);
  EXPECT_EQ(rb->angularDrag, 1);
  EXPECT_TRUE(rb->freezeRotation);
  EXPECT_FALSE(rb->continuous);
  EXPECT_EQ(w.Find("/Crate")->GetComponent<BoxCollider>()->center, Vec3(0, 0.25f, 0));
  EXPECT_EQ(w.Find("/Player")->GetComponent<CapsuleCollider>()->height, 1.8f);
  EXPECT_TRUE(w.Find("/Zone")->GetComponent<SphereCollider>()->isTrigger);
  EXPECT_EQ(engine->physics().colliderCount(), 4u);

  for (int i = 0; i < 120; ++i) engine->Frame(1.0f / 60);
  // The box's bottom (its centre is a quarter up) rests on the floor.
  EXPECT_NEAR(w.Find("/Crate")->transform().position().y, 0, 0.01f);
  EXPECT_EQ(w.Find("/Player")->transform().position(), Vec3(3, 1, 0));

  // A scene change takes the old scene's colliders out of the world.
  Write("Empty", R"({"objects": []})");
  engine->scenes().LoadNow("Empty");
  EXPECT_EQ(engine->physics().colliderCount(), 0u);
}

TEST_F(ScenePhysics, ABadFieldIsRejectedWithItsPlace) {
  struct Case {
    const char* component;
    const char* message;
  } cases[] = {
      {R"({"type": "BoxCollider", "size": 2})", "BoxCollider.size"},
      {R"({"type": "SphereCollider", "radious": 2})", "radious"},
      {R"({"type": "RigidBody", "isKinematic": 1})", "RigidBody.isKinematic"},
      {R"({"type": "CapsuleCollider", "height": "tall"})", "CapsuleCollider.height"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    Write("Bad",
          std::string(R"({"objects": [{"name": "Thing", "components": [)") + c.component + "]}]}");
    try {
      engine->scenes().LoadNow("Bad");
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      std::string m = e.what();
      EXPECT_NE(m.find("Bad.json"), std::string::npos) << m;
      EXPECT_NE(m.find("/Thing"), std::string::npos) << m;
      EXPECT_NE(m.find(c.message), std::string::npos) << m;
    }
  }
}

}  // namespace
}  // namespace nocta::test
