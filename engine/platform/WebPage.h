#pragma once
// What the page around the game does for it in the browser build (the page
// and its loader are in browser/). Each call does nothing on the desktop.
#include <string>

#include "engine/ui/UiRect.h"

namespace nocta::web_page {

// The game's first frame is drawn: the page's loading screen goes.
void FirstFrameDrawn();

// A file of the data folder was written: the page copies the folder to the
// browser's storage (only then, so a tab left open with an old copy never
// writes it over what a newer tab saved).
void DataFolderChanged();

// The game has stopped on an error: the page shows `message` over it, as a
// browser has no terminal to read it in.
void GameStopped(const std::string& message);

// Hands the file at `path` (in the page's file system) to the player as a
// download of the MIME `type`. The page's storage is nowhere the player can
// reach, so the file does not stay there: with `keepName` it is left empty,
// its name alone keeping a numbering going (so the storage does not fill
// with pictures that are read back at every start); otherwise it goes.
void OfferDownload(const std::string& path, const char* type, bool keepName);

// A text field wants typing: on a touch screen the page focuses a hidden
// field of its own, since only that opens the phone's keyboard; what is
// typed there arrives as the usual SDL text events.
void ShowKeyboard(bool on);

// Whether the browser ended the pointer lock by itself (its Escape key)
// since the last call; the mouse look that asked for the lock should end
// with it, or a free cursor would go on turning the view.
bool TakePointerLockLost();

// What became of the page's graphics context since the last call: lost
// (the game is sent to its pause menu, and the browser is told the game
// will wait for it to come back) and restored (drawing may go on).
struct ContextChange {
  bool lost = false, restored = false;
};
ContextChange TakeContextChange();

// The screen's safe area as the page last reported it (CSS's
// env(safe-area-inset-*)), in pixels of a `width` x `height` canvas;
// false on the desktop, where the command line decides.
bool SafeArea(float width, float height, UiInsets& out);

}  // namespace nocta::web_page
