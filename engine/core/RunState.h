#pragma once
// Switches of the running application that game code may flip: the pause
// (the frame keeps input, UI, unscaled tweens and drawing going, and stops
// time, physics and routines) and whether the phone's back key quits; and
// whether the run was started for development (--debug).
#include <string>

namespace nocta {

struct RunState {
  bool paused = false;
  bool quitOnBackKey = false;
  bool debug = false;
  // Captions for this run whatever the setting says (--captions).
  bool captions = false;
  // The text language for this run whatever the setting says
  // (--text-lang: "ja" or "en"); empty for the setting's.
  std::string textLanguage;
  // An unfinished run of this build was found at start-up: the title offers
  // to take it up. The title's answer goes to the app, which acts on it
  // after the frame.
  bool resumeOffered = false;
  enum class Resume { kUndecided, kContinue, kDecline } resumeChoice = Resume::kUndecided;
  // The run is recorded (or played from a recording), so the pause menu
  // offers a copy of the recording so far; asked for, the app saves it
  // after the frame (in the browser it becomes a download). The game's
  // state never depends on how that went, so a replay plays as the run did.
  bool recording = false;
  bool recordingCopyAsked = false;
};

}  // namespace nocta
