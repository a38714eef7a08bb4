// The game in a real window under a virtual display: the title shows, the
// start button leads through the loading curtain to the stage, and the
// player walks up to the start room's door, which the view then names and
// offers to open. The pictures are checked for content; nothing is
// compared pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "TempDir.h"
#include "engine/core/AssetsFolder.h"

namespace fs = std::filesystem;

namespace {

struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  // Share of pixels in the box (fractions of the picture, y from the top)
  // brighter than `level` (0..255 luminance).
  double BrightShare(double x0, double y0, double x1, double y1, int level) const {
    int n = 0, bright = 0;
    for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y)
      for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); ++x) {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
        int lum = (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000;
        ++n;
        bright += lum > level;
      }
    return n ? static_cast<double>(bright) / n : 0;
  }
  // How many distinct colours (quantised) the picture has: a blank or
  // single-colour frame has one or two.
  size_t Colours() const {
    std::vector<bool> seen(1 << 15);
    size_t count = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
      int key = (rgb[i] >> 3) << 10 | (rgb[i + 1] >> 3) << 5 | (rgb[i + 2] >> 3);
      if (!seen[key]) seen[key] = true, ++count;
    }
    return count;
  }
};

bool Load(const std::string& path, Picture& out) {
  int n = 0;
  unsigned char* data = stbi_load(path.c_str(), &out.w, &out.h, &n, 3);
  if (!data) return false;
  out.rgb.assign(data, data + static_cast<size_t>(out.w) * out.h * 3);
  stbi_image_free(data);
  return true;
}

}  // namespace

TEST(WindowSmoke, TitleThenStartThenStage) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run missing";
  nocta::test::TempDir temp;
  const fs::path& dir = temp.path();
  std::ofstream(dir / "in.txt") << "2.0 press /UI/Title/Start\n"
                                   "4.5 call /Intro _GameStart\n"
                                   "5.5 axis Vertical 1\n"
                                   "7.9 axis Vertical 0\n";
  std::string title = (dir / "title.png").string(), stage = (dir / "stage.png").string();
  std::string door = (dir / "door.png").string();
  // In sanitizer builds the windowed process keeps its other checks, but not
  // leak checking: the display and GL libraries keep memory past exit, with
  // frames from unloaded code that cannot be told apart from ours.
  const char* asan = std::getenv("ASAN_OPTIONS");
  std::string env = "ASAN_OPTIONS='" + std::string(asan ? asan : "") + ":detect_leaks=0' ";
  // The game's data folder (settings, screenshots) lives in the test's own
  // folder too, so a player's saved settings never change what it draws.
  env += "XDG_DATA_HOME='" + temp.str() + "' ";
  std::string cmd = env + "xvfb-run -a -s '-screen 0 1280x720x24' " + std::string(NOCTA_BINARY) +
                    " --seconds 9 --no-vsync --render-scale 1 --lang ja --input " +
                    (dir / "in.txt").string() + " --screenshot-at 1.5:" + title + ",5.2:" + stage +
                    ",8.6:" + door + " > " + (dir / "out.txt").string() + " 2>&1";
  int status = std::system(cmd.c_str());
  std::ifstream log(dir / "out.txt");
  std::string output((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;

  Picture t, s, d;
  ASSERT_TRUE(Load(title, t)) << output;
  ASSERT_TRUE(Load(stage, s)) << output;
  ASSERT_TRUE(Load(door, d)) << output;
  EXPECT_EQ(t.w, 1280);
  EXPECT_EQ(t.h, 720);
  EXPECT_GT(t.Colours(), 20u) << "title picture is blank";
  EXPECT_GT(s.Colours(), 50u) << "stage picture is blank";
  // The game's name is drawn big and light in the upper half of the title.
  EXPECT_GT(t.BrightShare(0.25, 0.05, 0.75, 0.5, 150), 0.01) << "no title text";
  // Before the door, its name shows below the centre of the view and the
  // open/close button at the lower right; neither is there from afar.
  const double name[] = {0.4, 0.56, 0.6, 0.64}, button[] = {0.73, 0.69, 0.83, 0.78};
  EXPECT_LT(s.BrightShare(name[0], name[1], name[2], name[3], 180), 0.002) << "a name from afar";
  EXPECT_GT(d.BrightShare(name[0], name[1], name[2], name[3], 180), 0.01) << "no focus name";
  EXPECT_GT(d.BrightShare(button[0], button[1], button[2], button[3], 100),
            s.BrightShare(button[0], button[1], button[2], button[3], 100) + 0.05)
      << "no open/close button";
}

// A screen filter the driver refuses stops the game with one line naming
// the shader and exit 1, as broken content does, when it is first drawn.
TEST(WindowSmoke, ARefusedFilterShaderStopsWithOneLine) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run missing";
  nocta::test::TempDir temp;
  const fs::path& dir = temp.path();
  fs::copy(nocta::ProcessAssets().dir, dir / "assets", fs::copy_options::recursive);
  fs::path shader = dir / "assets/shaders/ToneFilter.glsl";
  std::ifstream in(shader);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  size_t at = text.find("fragColor = src;");
  ASSERT_NE(at, std::string::npos);
  std::ofstream(shader) << text.replace(at, 16, "fragColor = nothing;");
  const char* asan = std::getenv("ASAN_OPTIONS");
  std::string cmd = "ASAN_OPTIONS='" + std::string(asan ? asan : "") + ":detect_leaks=0' " +
                    "XDG_DATA_HOME='" + temp.str() + "' xvfb-run -a -s '-screen 0 1280x720x24' " +
                    NOCTA_BINARY + " --assets " + (dir / "assets").string() +
                    " --scene FilterTest --seconds 2 > /dev/null 2> " + (dir / "err.txt").string();
  int status = std::system(cmd.c_str());
  std::ifstream log(dir / "err.txt");
  std::string err((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(WIFEXITED(status)) << err;
  EXPECT_EQ(WEXITSTATUS(status), 1) << err;
  EXPECT_EQ(err.rfind("nocta: shader ToneFilter pass main fragment shader: ", 0), 0u) << err;
  EXPECT_NE(err.find("nothing"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}
