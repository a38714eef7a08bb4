#include "game/services/ScreenShot.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/DataFolder.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/ScreenGrab.h"

namespace nocta {

void ScreenShot::Describe(TypeBuilder<ScreenShot>& t) {
  t.field("index", &ScreenShot::index)
      .field("sequence", &ScreenShot::sequence)
      .op("Take", &ScreenShot::Take);
}

std::string ScreenShot::NextFileName() {
  // The last number is the one before INT_MAX (a picture numbered INT_MAX
  // would leave no next one when the folder is read again); past it no
  // picture is taken, rather than the count wrapping to negative names.
  if (index < 0 || index == INT_MAX) {
    Log::Error("ScreenShot: no picture numbers left after screenshot_" +
               std::to_string(INT_MAX - 1) + ".png");
    return {};
  }
  return service<DataFolder>().path() + "/screenshot_" + std::to_string(index++) + ".png";
}

void ScreenShot::Logged() const { Log::Info("Screenshot" + std::to_string(index)); }

int ScreenShot::NextFreeIndex(const std::string& folder) {
  constexpr std::string_view kPrefix = "screenshot_", kSuffix = ".png";
  int next = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::string name = entry.path().filename().string();
    std::string_view n(name);
    if (n.size() <= kPrefix.size() + kSuffix.size() || !n.starts_with(kPrefix) ||
        !n.ends_with(kSuffix))
      continue;
    n = n.substr(kPrefix.size(), n.size() - kPrefix.size() - kSuffix.size());
    int value = 0;
    auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), value);
    // Only a whole decimal number that leaves room for the next one counts.
    if (ec != std::errc() || end != n.data() + n.size() || value < 0 || value == INT_MAX) continue;
    next = std::max(next, value + 1);
  }
  return next;
}

void ScreenShot::Created() {
  const DataFolder& data = service<DataFolder>();
  if (!data.empty()) index = std::max(index, NextFreeIndex(data.path()));
}

namespace {
bool EitherHeld(const Input& input, const char* key) {
  return input.KeyHeld(std::string("left ") + key) || input.KeyHeld(std::string("right ") + key);
}
}  // namespace

void ScreenShot::Update() {
  const Input& input = service<Input>();
  // Alt+Enter is the full-screen switch, not a picture.
  bool alt = EitherHeld(input, "alt");
  bool shift = EitherHeld(input, "shift");
  bool single = (input.KeyDown("return") && !alt) || (input.KeyDown("f12") && !shift);
  if (std::string path = single ? NextFileName() : ""; !path.empty()) {
    // Without a data folder the name would point at the file system's
    // root; the picture is skipped instead.
    if (ScreenGrab* grab = findService<ScreenGrab>(); grab && !service<DataFolder>().empty()) {
      grab->Grab([grab, path](const ScreenImage& image) {
        if (!grab->SavePng(path, image)) Log::Error("ScreenShot: cannot write " + path);
      });
    }
    Logged();
  }
  if (input.KeyDown("f12") && shift) sequence = !sequence;
  if (sequence) StartRoutine(Take());
}

Routine ScreenShot::Take() {
  // Asked for now, the picture arrives in this frame's render step; the
  // routine may be gone by then, so the slot is shared with the request.
  auto picture = std::make_shared<std::optional<ScreenImage>>();
  if (ScreenGrab* grab = findService<ScreenGrab>())
    grab->Grab([picture](const ScreenImage& image) { *picture = image; });
  co_await EndOfFrame();
  std::string path = NextFileName();
  if (path.empty()) {
    sequence = false;
    co_return;
  }
  ScreenGrab* grab = findService<ScreenGrab>();
  if (grab && *picture && !service<DataFolder>().empty()) {
    if (!grab->SavePng(path, **picture)) {
      Log::Error("ScreenShot: cannot write " + path);
      co_return;
    }
  }
  Logged();
}

}  // namespace nocta
