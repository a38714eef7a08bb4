#include "engine/core/ScreenGrab.h"

namespace nocta {

namespace {
ScreenGrab*& Installed() {
  static ScreenGrab* grab = nullptr;
  return grab;
}
}  // namespace

ScreenGrab* ScreenGrab::current() { return Installed(); }

void ScreenGrab::Install(ScreenGrab* grab) { Installed() = grab; }

}  // namespace nocta
