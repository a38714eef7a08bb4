#ifdef NOCTA_RENDER_TESTS
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

using namespace nocta;

namespace {
struct Here : Resolver {
  Object* FindObject(std::string_view) override { return nullptr; }
  std::string Where() const override { return "room.json: /Lamp: type"; }
};

// Sets one field of a fresh component from JSON, as the scene loader does.
template <class T>
void Set(T& c, const char* field, const Json& value) {
  Here r;
  const FieldInfo* f = TypeOf<T>().Field(field);
  ASSERT_NE(f, nullptr) << field;
  f->read(c, value, r);
}
}  // namespace

TEST(RenderComponents, SceneFilesNameTheirEnumerations) {
  RegisterRenderTypes();
  for (const char* n : {"Camera", "MeshRenderer", "Light", "Environment"})
    EXPECT_NE(TypeRegistry::Find(n), nullptr) << n;

  Light light;
  Set(light, "kind", "directional");
  EXPECT_EQ(light.type, LightType::kDirectional);
  Set(light, "kind", 1);  // the state dump's numbers read back too
  EXPECT_EQ(light.type, LightType::kPoint);
  EXPECT_EQ(TypeOf<Light>().Field("kind")->write(light), "point");
  MeshRenderer mesh;
  Set(mesh, "mesh", "capsule");
  Set(mesh, "pattern", "wallpaper");
  EXPECT_EQ(mesh.mesh, MeshKind::kCapsule);
  EXPECT_EQ(mesh.pattern, Pattern::kWallpaper);
  Camera cam;
  Set(cam, "clearFlags", "depth");
  Set(cam, "cullingMask", 4096);
  EXPECT_EQ(cam.clearFlags, ClearFlags::kDepth);
  EXPECT_TRUE(cam.SeesLayer(12));
  EXPECT_FALSE(cam.SeesLayer(8));
  EXPECT_FALSE(cam.SeesLayer(32));

  try {
    Set(light, "kind", "spot");
    FAIL() << "an unknown light type was accepted";
  } catch (const ContentError& e) {
    std::string m = e.what();
    EXPECT_NE(m.find("room.json: /Lamp: type"), std::string::npos) << m;
    EXPECT_NE(m.find("\"directional\", \"point\""), std::string::npos) << m;
  }
  EXPECT_THROW(Set(mesh, "mesh", 6), ContentError);
}

#endif  // NOCTA_RENDER_TESTS
