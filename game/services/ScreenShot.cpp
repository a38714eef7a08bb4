#include "game/services/ScreenShot.h"

#include <memory>
#include <optional>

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
  return DataFolder() + "/screenshot_" + std::to_string(index++) + ".png";
}

void ScreenShot::Logged() const { Log::Info("Screenshot" + std::to_string(index)); }

void ScreenShot::Update() {
  const Input& input = service<Input>();
  if (input.KeyDown("return")) {
    std::string path = NextFileName();
    // Without a data folder the name would point at the file system's
    // root; the picture is skipped instead.
    if (ScreenGrab* grab = ScreenGrab::current(); grab && !DataFolder().empty()) {
      grab->Grab([grab, path](const ScreenImage& image) {
        if (!grab->SavePng(path, image)) Log::Error("ScreenShot: cannot write " + path);
      });
    }
    Logged();
  }
  if (input.KeyDown("a")) sequence = !sequence;
  if (sequence) StartRoutine(Take());
}

Routine ScreenShot::Take() {
  // Asked for now, the picture arrives in this frame's render step; the
  // routine may be gone by then, so the slot is shared with the request.
  auto picture = std::make_shared<std::optional<ScreenImage>>();
  if (ScreenGrab* grab = ScreenGrab::current())
    grab->Grab([picture](const ScreenImage& image) { *picture = image; });
  co_await EndOfFrame();
  std::string path = NextFileName();
  ScreenGrab* grab = ScreenGrab::current();
  if (grab && *picture && !DataFolder().empty()) {
    if (!grab->SavePng(path, **picture)) {
      Log::Error("ScreenShot: cannot write " + path);
      co_return;
    }
  }
  Logged();
}

}  // namespace nocta
