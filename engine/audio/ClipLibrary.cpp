#include "engine/audio/ClipLibrary.h"

#include <cmath>
#include <map>
#include <memory>

#include "engine/audio/synth/Recipes.h"

namespace nocta {

namespace {

struct Entry {
  const char* name;
  double seconds;
  bool loopable;
  AudioClip::Recipe recipe;
};

// The lengths are part of the description so that playback state knows a
// clip's length without synthesising it.
constexpr Entry kEntries[] = {
    {"slidein", 0.5, false, synth::Slidein},
    {"stab", 0.55, false, synth::Stab},
    {"pushenotifi", 0.8, false, synth::Pushenotifi},
    {"drop", 0.3, false, synth::Drop},
    {"shelf", 0.6, false, synth::Shelf},
    {"flowerBox", 1.4, false, synth::FlowerBox},
    {"click", 0.06, false, synth::Click},
    {"doorOpen", 1.8, false, synth::DoorOpen},
    {"doorClose", 1.2, false, synth::DoorClose},
    {"doorClosed", 0.8, false, synth::DoorClosed},
    {"bgm", synth::kBgmSeconds, true, synth::Bgm},
    {"buzzer", 3.0, false, synth::Buzzer},
    {"footstep", 0.4, false, synth::Footstep},
    {"dying", synth::kDyingSeconds, true, synth::Dying},
    {"murder", synth::kMurderSeconds, true, synth::Murder},
    {"hunterStep", 0.5, false, synth::HunterStep},
    {"chaseDrone", synth::kChaseDroneSeconds, true, synth::ChaseDrone},
};

std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& Cache() {
  static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
  return clips;
}

}  // namespace

std::unique_ptr<AudioClip> ClipLibrary::Make(std::string_view name) {
  for (const Entry& e : kEntries)
    if (name == e.name) {
      auto frames = static_cast<size_t>(std::lround(e.seconds * kSampleRate));
      return std::make_unique<AudioClip>(e.name, kSampleRate, frames, e.loopable, e.recipe);
    }
  return nullptr;
}

AudioClip* ClipLibrary::Find(std::string_view name) {
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second.get();
  std::unique_ptr<AudioClip> clip = Make(name);
  if (!clip) return nullptr;
  AudioClip* p = clip.get();
  cache.emplace(p->name, std::move(clip));
  return p;
}

std::vector<std::string> ClipLibrary::Names() {
  std::vector<std::string> names;
  for (const Entry& e : kEntries) names.emplace_back(e.name);
  return names;
}

}  // namespace nocta
