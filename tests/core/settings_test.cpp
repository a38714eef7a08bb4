#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "TempDir.h"
#include "engine/core/Settings.h"

using namespace nocta;

TEST(SettingsTest, BadFilesGiveDefaultsAndValuesAreClamped) {
  test::TempDir dir;
  std::string path = dir / "settings.json";
  struct Case {
    const char* text;
    float music;
    float sensitivity;
  };
  const Case cases[] = {
      {nullptr, 1, 1},                                               // missing
      {"{not json", 1, 1},                                           // broken
      {"[1, 2]", 1, 1},                                              // wrong shape
      {R"({"musicVolume": 0.25, "lookSensitivity": 9})", 0.25f, 3},  // clamped
      {R"({"musicVolume": -2, "lookSensitivity": 0.1})", 0, 0.2f},   // clamped
      {R"({"musicVolume": "loud"})", 1, 1},                          // wrong kind ignored
      {R"({"musicVolume": 1e39, "lookSensitivity": -1e39})", 1, 1},  // beyond float
      {R"({"musicVolume": 1e400})", 1, 1},                           // beyond double
  };
  for (const auto& c : cases) {
    std::filesystem::remove(path);
    if (c.text) std::ofstream(path) << c.text;
    Settings s = Settings::Load(path);
    EXPECT_FLOAT_EQ(s.musicVolume, c.music) << (c.text ? c.text : "missing");
    EXPECT_FLOAT_EQ(s.lookSensitivity, c.sensitivity) << (c.text ? c.text : "missing");
  }
  Settings s;
  s.effectsVolume = 0.4f;
  s.brightness = 1.25f;
  s.invertY = true;
  s.captions = true;
  s.textLanguage = "en";
  ASSERT_TRUE(s.Save(path));
  Settings back = Settings::Load(path);
  EXPECT_EQ(back.textLanguage, "en");
  EXPECT_FLOAT_EQ(back.effectsVolume, 0.4f);
  EXPECT_FLOAT_EQ(back.brightness, 1.25f);
  EXPECT_TRUE(back.invertY);
  EXPECT_TRUE(back.captions);
  EXPECT_FALSE(back.headphones);
  EXPECT_FALSE(s.Save(dir / "no-such-folder/settings.json"));
}

// The render scale: "auto" in the file is 0 in memory and back; a number
// comes back into 0.5 ... 1; anything else is automatic.
TEST(SettingsTest, RenderScaleIsAutoOrAFractionFromHalfToOne) {
  test::TempDir dir;
  std::string path = dir / "settings.json";
  struct Case {
    const char* text;
    float scale;
  };
  const Case cases[] = {{R"({"renderScale": "auto"})", 0}, {R"({"renderScale": 0.7})", 0.7f},
                        {R"({"renderScale": 0.2})", 0.5f}, {R"({"renderScale": 3})", 1},
                        {R"({"renderScale": "fast"})", 0}, {R"({})", 0}};
  for (const auto& c : cases) {
    std::ofstream(path) << c.text;
    EXPECT_FLOAT_EQ(Settings::Load(path).renderScale, c.scale) << c.text;
  }
  struct Saved {
    float scale;
    const char* written;
  };
  for (const Saved& c : {Saved{0, "\"renderScale\": \"auto\""}, Saved{0.85f, "0.85"}}) {
    Settings s;
    s.renderScale = c.scale;
    ASSERT_TRUE(s.Save(path));
    EXPECT_FLOAT_EQ(Settings::Load(path).renderScale, c.scale);
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find(c.written), std::string::npos) << text;
  }
}

// Something other than a file where the settings go: reading must not wait
// on a pipe, and saving must fail without leaving a temporary file behind.
TEST(SettingsTest, OnlyRegularFilesAreReadOrReplaced) {
  test::TempDir dir;
  std::string pipe = dir / "pipe.json";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_FLOAT_EQ(Settings::Load(pipe).musicVolume, 1);  // would block if opened
  Settings s;
  EXPECT_FALSE(s.Save(pipe));
  std::string folder = dir / "folder.json";
  std::filesystem::create_directory(folder);
  EXPECT_FLOAT_EQ(Settings::Load(folder).musicVolume, 1);
  EXPECT_FALSE(s.Save(folder));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_FALSE(std::filesystem::exists(folder + ".tmp"));
  EXPECT_FALSE(std::filesystem::exists(pipe + ".tmp"));
}
