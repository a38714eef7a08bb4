#pragma once
// The command line of `nocta`.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace nocta {

// The longest run --seconds asks for (about eleven days).
constexpr double kMaxSeconds = 1e6;

struct Options {
  bool headless = false;
  std::string scene;  // empty: the title, or the stage while there is no title
  std::optional<double> seconds;
  std::optional<int64_t> frames;
  double fps = 60;
  std::optional<uint64_t> seed;
  std::string inputFile;
  std::string dumpFile;
  std::vector<double> dumpAt;
  bool log = false;
  bool stats = false;
  bool debug = false;     // the developer panel in the stage
  bool captions = false;  // captions for this run, over the setting
  std::string lang;
  std::string textLang;  // the text language for this run, over the setting
  std::string assetsDir;
  bool vsync = true;
  // --size WxH: the window's size; headless, the screen the interface lays
  // out on (1280 x 720 unless given).
  std::optional<std::pair<int, int>> size;
  // --safe-area L,T,R,B: pixels the interface keeps clear at the screen's
  // edges, as a phone's notch and home indicator ask (for tests and
  // pictures of the phone layout on a desktop).
  std::optional<std::array<float, 4>> safeArea;
  // --render-scale: 0 automatic, else 0.5 ... 1; unset, the settings decide.
  std::optional<float> renderScale;
  // Engine times and files of screenshots (windowed runs).
  std::vector<std::pair<double, std::string>> screenshotAt;
  // --autoplay: the bot plays the run (one hour of game time unless told).
  bool autoplay = false;
  // --record FILE: the run's recording goes there (a window run without it
  // keeps one in the data folder while a run is under way); --replay FILE
  // plays one back; --continue takes up the data folder's unfinished run.
  std::string recordFile, replayFile;
  bool continueRun = false;
  bool help = false;
};

// Parses argv; on a bad command line returns nothing and sets `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* UsageText();

}  // namespace nocta
