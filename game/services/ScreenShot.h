#pragma once
// Keyboard screenshots while the game runs on a machine with a keyboard:
// Return saves one picture of the screen; A switches a sequence mode on or
// off, in which every frame is saved. Files go into the game's data folder
// as "screenshot_<n>.png", numbered from 0 for each ScreenShot component,
// so a later run writes over the pictures of an earlier one.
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
  void Update() override;
  // Saves the picture of the frame it is started in, at the end of that
  // frame.
  Routine Take();

  // Number of the next file, shared by both ways of capturing.
  int index = 0;
  bool sequence = false;

 private:
  // The next file's path; uses up its number.
  std::string NextFileName();
  void Logged() const;
};

}  // namespace nocta
