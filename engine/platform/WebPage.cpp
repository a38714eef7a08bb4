#include "engine/platform/WebPage.h"

#ifdef __EMSCRIPTEN__

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>
#include <utility>

// Called by the page (web/loader.js) with what the phone's keyboard typed.
extern "C" EMSCRIPTEN_KEEPALIVE void nocta_web_text(const char* text) {
  // An SDL text event holds a few bytes; longer text goes in pieces, cut
  // only between UTF-8 characters.
  size_t n = std::strlen(text), at = 0;
  while (at < n) {
    size_t take = std::min(n - at, sizeof(SDL_TextInputEvent::text) - 1);
    while (take > 0 && at + take < n && (text[at + take] & 0xC0) == 0x80) --take;
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::memcpy(e.text.text, text + at, take);
    SDL_PushEvent(&e);
    at += take;
  }
}

// Called by the page when the game must stop and wait for the player (a
// phone turned upright): the game takes it as a window gone and back, so it
// holds play in its pause menu, as after a hidden tab, and drops held
// fingers, whose ends the page's own screen over the game would swallow.
extern "C" EMSCRIPTEN_KEEPALIVE void nocta_web_away() {
  for (auto what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(what);
    SDL_PushEvent(&e);
  }
}

namespace {
// Fractions of the canvas's width and height.
nocta::UiInsets safeShare;
bool safeKnown = false;
}  // namespace

// Called by the page with the screen's safe-area insets in CSS pixels and
// the canvas's size in CSS pixels, at the start and whenever they may have
// changed (a resize, a turn of the phone).
extern "C" EMSCRIPTEN_KEEPALIVE void nocta_web_safe_area(double left, double top, double right,
                                                         double bottom, double width,
                                                         double height) {
  if (!(width > 0 && height > 0)) return;
  auto share = [](double px, double of) {
    return static_cast<float>(std::clamp(px / of, 0.0, 0.5));
  };
  safeShare = {share(left, width), share(top, height), share(right, width), share(bottom, height)};
  safeKnown = true;
}

namespace nocta::web_page {

void FirstFrameDrawn() { EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame();); }

void DataFolderChanged() { EM_ASM(if (Module.onDataChanged) Module.onDataChanged();); }

void GameStopped(const std::string& message) {
  EM_ASM(if (Module.onGameStopped) Module.onGameStopped(UTF8ToString($0));, message.c_str());
}

void OfferDownload(const std::string& path, const char* type, bool keepName) {
  EM_ASM(
      {
        var path = UTF8ToString($0);
        var blob = new Blob([FS.readFile(path)], {
          type:
            UTF8ToString($1)
        });
        if ($2)
          FS.truncate(path, 0);
        else
          FS.unlink(path);
        var a = document.createElement('a');
        a.href = URL.createObjectURL(blob);
        a.download = path.substring(path.lastIndexOf('/') + 1);
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(
            function() { URL.revokeObjectURL(a.href); }, 10000);
      },
      path.c_str(), type, keepName);
}

void ShowKeyboard(bool on) {
  // A desktop browser types through SDL's own key events; only a touch
  // screen needs the field (and would type twice with both).
  EM_ASM(
      {
        Module.noctaWantsText = !!$0;
        var field = document.getElementById('text-input');
        if (!field) return;
        if ($0 && matchMedia('(pointer: coarse)').matches)
          field.focus();
        else
          field.blur();
      },
      on);
}

namespace {
bool lockLost = false;
bool watchingLock = false;

EM_BOOL OnPointerLockChange(int, const EmscriptenPointerlockChangeEvent* e, void*) {
  if (!e->isActive) lockLost = true;
  return EM_FALSE;
}
}  // namespace

bool TakePointerLockLost() {
  if (!watchingLock) {
    watchingLock = true;
    emscripten_set_pointerlockchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, false,
                                              OnPointerLockChange);
  }
  bool lost = lockLost;
  lockLost = false;
  return lost;
}

bool SafeArea(float width, float height, UiInsets& out) {
  if (!safeKnown) return false;
  out = {safeShare.left * width, safeShare.top * height, safeShare.right * width,
         safeShare.bottom * height};
  return true;
}

namespace {
ContextChange contextChange;
bool watchingContext = false;

EM_BOOL OnContextLost(int, const void*, void*) {
  contextChange.lost = true;
  nocta_web_away();
  return EM_TRUE;  // the default would refuse to give the context back
}

EM_BOOL OnContextRestored(int, const void*, void*) {
  contextChange.restored = true;
  return EM_TRUE;
}
}  // namespace

ContextChange TakeContextChange() {
  if (!watchingContext) {
    watchingContext = true;
    emscripten_set_webglcontextlost_callback("#canvas", nullptr, false, OnContextLost);
    emscripten_set_webglcontextrestored_callback("#canvas", nullptr, false, OnContextRestored);
  }
  return std::exchange(contextChange, {});
}

}  // namespace nocta::web_page

#else

namespace nocta::web_page {
void FirstFrameDrawn() {}
void DataFolderChanged() {}
void GameStopped(const std::string&) {}
void OfferDownload(const std::string&, const char*, bool) {}
void ShowKeyboard(bool) {}
bool TakePointerLockLost() { return false; }
ContextChange TakeContextChange() { return {}; }
bool SafeArea(float, float, UiInsets&) { return false; }
}  // namespace nocta::web_page

#endif
