#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
      {R"({"musicVolume": "loud"})", 1, 1},                          // wrong kind ignored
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
  s.invertY = true;
  ASSERT_TRUE(s.Save(path));
  Settings back = Settings::Load(path);
  EXPECT_FLOAT_EQ(back.effectsVolume, 0.4f);
  EXPECT_TRUE(back.invertY);
  EXPECT_FALSE(s.Save(dir / "no-such-folder/settings.json"));
}
