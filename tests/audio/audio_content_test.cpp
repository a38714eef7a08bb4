/*
 * Checks how an audio source is read from scene JSON. Each test writes a one-object scene into a
 * temporary assets folder, loads it through a real engine and looks at the component, or at the
 * ContentError the load throws. The scene must be written before LoadNow.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "engine/Engine.h"
#include "engine/audio/ClipLibrary.h"

using namespace nocta;

namespace {
namespace fs = std::filesystem;

// A throw-away assets folder holding one scene with one audio source whose
// fields the test writes.
struct AudioContentTest : ::testing::Test {
  test::TempDir temp;
  fs::path dir = temp.path();
  std::unique_ptr<Engine> engine;
  void SetUp() override {
    fs::create_directories(dir / "scenes");
    EngineOptions o;
    o.assetsDir = dir.string();
    engine = std::make_unique<Engine>(o);
  }
  // Drops the engine while its assets folder still exists.
  void TearDown() override { engine.reset(); }
  // The text is pasted straight after the type's value, so it must start with a comma or be empty.
  // Each call overwrites S.json.
  void Scene(const std::string& fields) {
    std::ofstream(dir / "scenes" / "S.json")
        << R"({"objects": [{"name": "Radio", "components": [{"type": "AudioSource")" + fields +
               "}]}]}";
  }
};

}  // namespace

TEST_F(AudioContentTest, SceneSetsEveryField) {
  Scene(R"(, "clip": "murder", "volume": 0.5, "pitch": 1.5, "loop": true, "playOnStart": true,
           "group": "music")");
  engine->scenes().LoadNow("S");
  auto* s = engine->world().Find("/Radio")->GetComponent<AudioSource>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->clip, ClipLibrary::Find("murder"));
  EXPECT_EQ(s->volume, 0.5f);
  EXPECT_EQ(s->pitch, 1.5f);
  EXPECT_TRUE(s->loop);
  EXPECT_EQ(s->group, AudioGroup::kMusic);
  // playOnStart takes effect in a frame, not during the load.
  engine->Frame(1.0f / 60);
  EXPECT_TRUE(s->isPlaying());
  // The dump writes the fields back as a scene would name them.
  const FieldInfo* clip = s->type().Field("clip");
  const FieldInfo* group = s->type().Field("group");
  EXPECT_EQ(clip->write(*s), "murder");
  EXPECT_EQ(group->write(*s), "music");
}

// An explicit null is a valid value, unlike an unknown name or a number.
TEST_F(AudioContentTest, NoClipIsAllowed) {
  Scene(R"(, "clip": null)");
  engine->scenes().LoadNow("S");
  EXPECT_EQ(engine->world().Find("/Radio")->GetComponent<AudioSource>()->clip, nullptr);
}

TEST_F(AudioContentTest, BadValuesAreContentErrorsNamingThePlace) {
  struct Case {
    const char* fields;
    const char* mentions;
  };
  const Case cases[] = {
      {R"(, "clip": "buzzzer")", "\"buzzzer\""},
      {R"(, "clip": 3)", "audio clip name"},
      {R"(, "group": "sfx")", "\"sfx\""},
      {R"(, "group": 1)", "\"music\" or \"effects\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    Scene(c.fields);
    // Only ContentError counts as the right refusal: a load that succeeds is recorded as a
    // failure, and another exception type escapes and fails the test.
    try {
      engine->scenes().LoadNow("S");
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      std::string m = e.what();
      EXPECT_NE(m.find("S.json"), std::string::npos) << m;
      EXPECT_NE(m.find("/Radio"), std::string::npos) << m;
      EXPECT_NE(m.find("AudioSource."), std::string::npos) << m;
      EXPECT_NE(m.find(c.mentions), std::string::npos) << m;
    }
  }
}
