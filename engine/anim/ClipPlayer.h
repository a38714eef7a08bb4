#pragma once
// Plays clips (AnimClip) on an object and its descendants. Each clip the
// player holds has a state of the same name with a playback speed (negative
// plays backwards) and a time; the animation step of the frame advances the
// playing states, poses the objects and fires the clips' events.
//
//   Play(name)  plays that clip, from wherever its time stands; a clip that
//               is already playing goes on undisturbed (its time is kept).
//               Any other playing clip stops.
//   Stop()      stops every clip; times go back to 0, poses stay.
// A clip that runs to its end (forwards past its length, backwards past 0)
// stops there: the objects keep the clip's end pose (its last or its first
// frame) and its time reads 0, ready for the next Play.
//
// Events: when playback crosses an event's time, in either direction, the
// event's operation (one without arguments) is called on every component of
// the animated object that declares it, once per crossing. A stretch of
// playback fires the events after its start and up to and including its end
// (forwards t in (from, to], backwards t in [to, from)), so an event is
// fired once as playback reaches it and again only after playback has left
// it and crosses it anew. Events fire after the frame's pose is set, so a
// handler sees the state the step left.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class Object;

class ClipState {
 public:
  ClipState() = default;
  explicit ClipState(const AnimClip& clip) : clip_(&clip) {}

  const std::string& name() const { return clip_->name(); }
  const AnimClip& clip() const { return *clip_; }
  float length() const { return clip_->length(); }
  bool playing() const { return playing_; }

  float speed = 1;
  // Seconds into the clip; writes are clamped into 0 ... length.
  float time() const { return time_; }
  void SetTime(float seconds);
  // 0 at the start of the clip, 1 at its end.
  float normalizedTime() const { return time_ / clip_->length(); }
  void SetNormalizedTime(float t) { SetTime(t * clip_->length()); }

 private:
  friend class ClipPlayer;
  friend struct Codec<ClipState>;
  const AnimClip* clip_ = nullptr;
  float time_ = 0;
  bool playing_ = false;
  // The objects of the clip's tracks, found when the clip starts playing.
  std::vector<Handle<Object>> targets_;
};

// Scene files list a player's clips by name ("clips": ["Door_open"]).
template <>
struct Codec<ClipState> {
  static void Read(ClipState& v, const Json& j, Resolver& r);
  static Json Write(const ClipState& v) { return v.clip_ ? Json(v.name()) : Json(); }
};

class ClipPlayer : public Component {
  NOCTA_COMPONENT(ClipPlayer)
 public:
  // The state of the clip of that name; nullptr when the player holds none.
  // Valid until the next AddClip.
  ClipState* GetState(std::string_view name);
  // Adds a clip (no effect when one of that name is held already).
  ClipState& AddClip(const AnimClip& clip);
  const std::vector<ClipState>& states() const { return states_; }

  // False when the player holds no clip of that name.
  bool Play(const std::string& name);
  void Stop();
  bool IsPlaying() const;
  bool IsPlaying(std::string_view name) const;

  // Advances the playing clips by `dt` seconds of engine time (the frame's
  // animation step calls it with the frame's delta time).
  void Evaluate(float dt);

  void Enabled() override;
  void Disabled() override;

 private:
  void Bind(ClipState& s);
  void Pose(ClipState& s, float time);
  void FireEvents(const std::vector<const std::string*>& functions);

  std::vector<ClipState> states_;
};

}  // namespace nocta
