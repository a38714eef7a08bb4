#pragma once
// The screen our rewarded-video service plays its video on: a full-screen
// canvas that covers the game while the shared video (RewardedVideo) is
// showing, counts down `seconds` of real time, grants the reward when the
// count ends and only then shows its close button. Closed before the end
// (by a script: the button is not there yet), it grants nothing.
//
// It lives in the scene, on an object that stays active; the canvas it
// shows is its `screen`, disabled while no video plays.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace nocta {

class VideoScreen : public Component {
  NOCTA_COMPONENT(VideoScreen)
 public:
  // The close button's call: ends the video (with the reward only if it ran
  // to its end).
  void Close();

  void Update() override;

  Handle<Canvas> screen;
  Handle<Text> countText;
  Handle<Object> closeButton;
  float seconds = 5;

 private:
  void Begin();
  void End();
  void ShowCount();
  bool playing_ = false;
  bool granted_ = false;  // a count of 0 or less grants in the first frame
  float left_ = 0;
};

}  // namespace nocta
