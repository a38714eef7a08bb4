// Playback with a sound device follows exactly the state it has headless.
// The device is the backend's silent null output, chosen through its
// environment before the first device is opened, so this runs anywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"

using namespace nocta;

namespace {

struct Sample {
  bool playing[3];
  double time[3];
  bool operator==(const Sample&) const = default;
};

// The same few seconds of play, pause, restart, clip changes, pitch
// changes, disabling and destroying, frame by frame.
std::vector<Sample> Script(bool headless, bool* hadDevice) {
  EngineOptions o;
  o.headless = headless;
  Engine e(o);
  AudioSource* s[3];
  for (int i = 0; i < 3; ++i)
    s[i] = &e.world().CreateObject("S" + std::to_string(i))->AddComponent<AudioSource>();
  s[2]->clip = ClipLibrary::Find("murder");
  s[2]->loop = true;
  s[2]->group = AudioGroup::kMusic;
  e.audio().SetGroupVolume(AudioGroup::kMusic, 0.5f);
  std::vector<Sample> out;
  for (int f = 0; f < 240; ++f) {
    switch (f) {
      case 0:
        s[0]->clip = ClipLibrary::Find("stab");
        s[0]->Play();
        break;
      case 10:
        s[1]->clip = ClipLibrary::Find("doorOpen");
        s[1]->pitch = 1.5f;
        s[1]->Play();
        break;
      case 30:
        s[0]->clip = ClipLibrary::Find("click");
        s[0]->Play();
        break;
      case 60:
        s[1]->pitch = 0.7f;
        s[1]->volume = 0.3f;
        break;
      case 80:
        e.time().timeScale = 0;
        break;
      case 100:
        e.time().timeScale = 1;
        break;
      case 120:
        s[2]->Play();
        break;
      case 150:
        s[1]->SetEnabled(false);
        break;
      case 170:
        s[1]->SetEnabled(true);
        s[1]->Play();
        break;
      case 200:
        e.world().Destroy(&s[2]->object());
        break;
    }
    e.Frame(1.0f / 60);
    Sample x{};
    for (int i = 0; i < 3; ++i) {
      if (f >= 200 && i == 2) continue;
      x.playing[i] = s[i]->isPlaying();
      x.time[i] = s[i]->time();
    }
    out.push_back(x);
  }
  *hadDevice = e.audio().hasDevice();
  return out;
}

}  // namespace

TEST(AudioDeviceTest, DeviceFollowsTheHeadlessPlaybackState) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  std::vector<std::string> lines;
  Log::SetObserver([&](std::string_view m) { lines.emplace_back(m); });
  bool headlessDevice = true, device = false;
  std::vector<Sample> quiet = Script(true, &headlessDevice);
  std::vector<Sample> heard = Script(false, &device);
  Log::SetObserver(nullptr);

  EXPECT_FALSE(headlessDevice);
  ASSERT_EQ(quiet.size(), heard.size());
  for (int i = 0; i < 3; ++i)  // the script does play each source
    EXPECT_TRUE(
        std::any_of(quiet.begin(), quiet.end(), [i](const Sample& x) { return x.playing[i]; }));
  EXPECT_TRUE(quiet == heard);
  // Without a device the game says so once; with one, it has nothing to say.
  size_t audioLines = 0;
  for (auto& l : lines) audioLines += l.rfind("audio:", 0) == 0;
  EXPECT_EQ(audioLines, device ? 0u : 1u);
  if (!device) GTEST_SKIP() << "no null sound device here; only the silent path ran";
}
