#pragma once
// The ending scene's short scripted scene and its result: the two zombies
// fall dead, the camera rig turns round and zooms in on the honey
// character, who walks off; the run is marked as cleared for the title,
// and the end screen shows "脱出 成功!", the resumes the run needed and,
// for a run without one, the perfect marker; the last bulletin arrives on
// the phone, then the end screen's buttons.
//
// From the scene's start: 0 s zombies dead, 1 s the camera turns, 6 s it
// is done, 7 s the honey character walks, 7.6 s the end screen, 10 s the
// bulletin, 11 s the buttons, 11.5 s the honey character stands still.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace nocta {

class EndingMaster : public Component {
  NOCTA_COMPONENT(EndingMaster)
 public:
  void Started() override;

  // The rig that turns; its child 0 carries the camera that zooms.
  Handle<Object> aimCamera;
  // The end screen; its child 1 holds the buttons.
  Handle<Canvas> endCanvas;
  Handle<Text> endNoText;
  Handle<Text> achieveText;
  Handle<Text> continueCountText;
  Handle<Object> perfectG;
  // The honey character's animator; its object is the one that walks.
  Handle<Animator> honeyanim;
  // The two zombies.
  std::vector<Handle<Animator>> zombieanim;

 private:
  // Started by name, after a delay.
  void RollCamera();
  void DispEndCanvas();

  void SetObj();
  Routine SetAnimation();
  Routine DispBtn();
  void Trigger(const Handle<Animator>& a, const char* name);
};

}  // namespace nocta
