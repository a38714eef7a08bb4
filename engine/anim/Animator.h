#pragma once
// A character's animation: named states, each playing a clip (AnimClip) on
// the bones under the animator's object, entered by triggers. A trigger set
// in a frame is taken by that frame's animation step: the animator enters
// the state whose `trigger` it is, cross-fading from the pose it showed to
// the new clip over the state's `fade` seconds. A trigger that no state
// takes still names the state (state() reads it), and the pose holds; a
// trigger of the state already playing changes nothing, so a walk cycle is
// not restarted by a second "isWalk".
//
// The animator poses every bone any of its clips animate, every step: a bone
// the current clip leaves alone goes back to its authored pose. So whatever
// a late update does to a bone (head aim) lasts one frame and is laid on a
// fresh pose the next, never piling up.
//
//   "components": [{"type": "Animator", "state": "Idle", "states": [
//     {"name": "Idle", "trigger": "isIdle", "clip": "HunterModel_idle"},
//     {"name": "Walk", "trigger": "isWalk", "clip": "HunterModel_walk", "fade": 0.15}]}]
//
// A looping clip wraps round; any other holds its last key once it ends.
//
// Layers lay a posture over whatever state plays: a layer's clip keys
// offsets from the pose below (a rotation turns the bone further in its
// own frame, a position moves it by that much; no key, no offset), and
// SetLayer(name, on) blends it in or out over its `fade` seconds, eased,
// whatever the states do meanwhile. A looping layer clip plays while the
// layer shows and starts again from its beginning the next time.
//
//   "layers": [{"name": "Chase", "clip": "HunterModel_chase", "fade": 0.3}]
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/anim/AnimClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Record.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class Object;

struct AnimatorState {
  std::string name;
  std::string trigger;  // the trigger that enters it
  ClipRef clip;         // none: the state holds the pose it was entered with
  float fade = 0.2f;    // seconds of cross-fade into it
  float speed = 1;

  static void DescribeRecord(RecordBuilder<AnimatorState>& r);
};

struct AnimatorLayer {
  std::string name;
  ClipRef clip;
  float fade = 0.3f;  // seconds from hidden to fully shown, and back

  static void DescribeRecord(RecordBuilder<AnimatorLayer>& r);
};

class Animator : public Component {
  NOCTA_COMPONENT(Animator)
 public:
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  const std::string& state() const { return state_; }
  // The last kHistoryKept triggers set, oldest first, so a long run does
  // not grow it without bound; triggerCount() counts every one ever set.
  static constexpr size_t kHistoryKept = 256;
  const std::deque<std::string>& triggerHistory() const { return history_; }
  size_t triggerCount() const { return triggerCount_; }
  // The triggers set after the first `count` ever set, as far as the kept
  // history reaches back.
  std::vector<std::string> triggersSince(size_t count) const;
  // Seconds played of the current state's clip (a looping clip wraps).
  float stateTime() const { return time_; }
  // How far the cross-fade into the current state has come, 0 ... 1.
  float fadeWeight() const;

  // Shows or hides the layer `name` (a name no layer has does nothing).
  void SetLayer(const std::string& name, bool on);
  // How far the layer shows, 0 ... 1 (0 for a name no layer has).
  float layerWeight(const std::string& name) const;

  float speed = 1;
  // Set in the scene; set from code before the first animation step, or
  // followed by Rebind().
  std::vector<AnimatorState> states;
  std::vector<AnimatorLayer> layers;
  // Finds the clips' bones afresh and takes their present pose as the
  // authored one (the first animation step does it by itself).
  void Rebind();

  // Animation step: takes the pending triggers, advances the clip by `dt`
  // seconds of engine time (times `speed`) and poses the bones.
  void Evaluate(float dt);

  // Takes the authored pose while it is still untouched (an animator that
  // starts disabled must not take a pose bent meanwhile).
  void Created() override;
  void Enabled() override;
  void Disabled() override;

 private:
  struct Channel {
    Handle<Object> bone;
    // Authored pose; the pose last given (before any late update); the
    // pose the cross-fade starts from.
    Vec3 restPosition, position, fromPosition;
    Quat restRotation, rotation, fromRotation;
    bool movesPosition = false;  // some clip keys its position
  };
  void Enter(const std::string& trigger);
  // Channel indices of each track of `clip`, adding channels for new bones.
  std::vector<int> BindClip(const AnimClip& clip);
  void PoseLayers(float step);

  struct LayerRun {
    bool on = false;
    float shown = 0;  // 0 ... 1, before easing
    float time = 0;
  };

  std::string state_ = "Idle";  // in the scene: the state it starts in
  std::string lastTrigger_;
  std::vector<std::string> pending_;
  std::deque<std::string> history_;
  size_t triggerCount_ = 0;

  bool bound_ = false;
  int current_ = -1;  // index in `states`, -1: none (the pose holds)
  float time_ = 0;
  float fadeTime_ = 0, fade_ = 0;
  std::vector<Channel> channels_;
  // Per state, the channel of each track of its clip; the same per layer.
  std::vector<std::vector<int>> trackChannels_;
  std::vector<std::vector<int>> layerChannels_;
  std::vector<LayerRun> layerRuns_;  // per layer, kept across Rebind
  // Per channel, the pose the bone is given: the state's with the layers'
  // offsets on it.
  std::vector<Vec3> shownPosition_;
  std::vector<Quat> shownRotation_;
};

}  // namespace nocta
