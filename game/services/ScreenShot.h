#pragma once
// Keyboard screenshots while the game runs on a machine with a keyboard:
// Return or F12 saves one picture of the screen; Shift+F12 switches a
// sequence mode on or off, in which every frame is saved. (A walks on a
// desktop keyboard, and Alt+Enter switches to full screen: neither takes a
// picture; nor does Return that ends an edit in a text field, which takes
// the key for itself.) Files go into the game's data folder as "screenshot_<n>.png";
// the numbers go on after the highest one already there, so a new scene or
// a new run never writes over earlier pictures.
//
// Headless there is no screen: nothing is written, but the numbers are
// used up just the same, so a scripted run counts as a windowed one does.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class ScreenShot : public Component {
  NOCTA_COMPONENT(ScreenShot)
 public:
  // Numbers the pictures on from the highest already in the data folder.
  void Created() override;
  void Update() override;
  // Saves the picture of the frame it is started in, at the end of that
  // frame.
  Routine Take();

  // Number of the next file, shared by both ways of capturing.
  int index = 0;
  // The number after the highest "screenshot_<n>.png" in `folder` (0 when
  // there is none, or no such folder).
  static int NextFreeIndex(const std::string& folder);
  bool sequence = false;

 private:
  // The next file's path; uses up its number. Empty (and logged) once the
  // numbers have run out.
  std::string NextFileName();
  void Logged() const;
};

}  // namespace nocta
