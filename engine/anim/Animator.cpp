/*
 * Turns triggers into bone poses. SetTrigger only queues a name; Evaluate drains the queue through
 * Enter, samples the current state's clip into the channels, blends from the pose held at entry,
 * lets PoseLayers add offsets on a separate shown pose, and writes that to the bones. Tracks reach
 * channels through index maps built by Rebind, so the maps, `states` and `layers` must stay in
 * step: Rebind has to run again after either list changes.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/core/Object.h"

namespace nocta {

void AnimatorState::DescribeRecord(RecordBuilder<AnimatorState>& r) {
  r.field("name", &AnimatorState::name)
      .field("trigger", &AnimatorState::trigger)
      .field("clip", &AnimatorState::clip)
      .field("fade", &AnimatorState::fade)
      .field("speed", &AnimatorState::speed);
}

void AnimatorLayer::DescribeRecord(RecordBuilder<AnimatorLayer>& r) {
  r.field("name", &AnimatorLayer::name)
      .field("clip", &AnimatorLayer::clip)
      .field("fade", &AnimatorLayer::fade);
}

// `state` maps to the private state_, which Rebind looks up by name to choose the starting state.
void Animator::Describe(TypeBuilder<Animator>& t) {
  t.field("state", &Animator::state_)
      .field("states", &Animator::states)
      .field("layers", &Animator::layers)
      .field("speed", &Animator::speed)
      .field("lastTrigger", &Animator::lastTrigger_)
      .op("SetTrigger", &Animator::SetTrigger)
      .op("ResetTrigger", &Animator::ResetTrigger)
      .op("SetLayer", &Animator::SetLayer);
}

void Animator::SetTrigger(const std::string& name) {
  pending_.push_back(name);
  history_.push_back(name);
  if (history_.size() > kHistoryKept) history_.pop_front();
  ++triggerCount_;
  lastTrigger_ = name;
}

std::vector<std::string> Animator::triggersSince(size_t count) const {
  // With 300 triggers set and 256 kept, first is 44: a count of 50 skips 6 and returns the last
  // 250, a count of 10 returns all 256, and 300 or more returns none.
  size_t first = triggerCount_ - history_.size();  // the count of the oldest kept
  size_t skip = count > first ? std::min(count - first, history_.size()) : 0;
  return {history_.begin() + static_cast<std::ptrdiff_t>(skip), history_.end()};
}

// Drops every queued copy of the name; the history and the count keep it.
void Animator::ResetTrigger(const std::string& name) { std::erase(pending_, name); }

void Animator::SetLayer(const std::string& name, bool on) {
  // A layer may be switched before the first Rebind, which resizes this list without clearing it,
  // so the flag survives.
  layerRuns_.resize(layers.size());
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i].name == name) layerRuns_[i].on = on;
}

float Animator::layerWeight(const std::string& name) const {
  for (size_t i = 0; i < layers.size() && i < layerRuns_.size(); ++i)
    if (layers[i].name == name) return layerRuns_[i].shown;
  return 0;
}

// A fade of 0 counts as complete, which also avoids dividing by zero; 0.05 s into a 0.2 s fade
// gives 0.25.
float Animator::fadeWeight() const { return fade_ > 0 ? std::min(fadeTime_ / fade_, 1.0f) : 1.0f; }

std::vector<int> Animator::BindClip(const AnimClip& clip) {
  std::vector<int> map;
  for (const AnimClip::Track& track : clip.tracks()) {
    // A path this object lacks animates nothing (a clip made for a fuller
    // skeleton than this one).
    Object* bone = track.path.empty() ? &object() : object().Find(track.path);
    int index = -1;
    if (bone) {
      auto it = std::find_if(channels_.begin(), channels_.end(),
                             [&](const Channel& c) { return c.bone.get() == bone; });
      // Clips that animate the same bone share one channel, so a cross-fade between them has a
      // single pose to start from.
      if (it == channels_.end()) {
        Channel c;
        c.bone = bone;
        c.restPosition = c.position = c.fromPosition = bone->transform().localPosition();
        c.restRotation = c.rotation = c.fromRotation = bone->transform().localRotation();
        it = channels_.insert(channels_.end(), c);
      }
      it->movesPosition |= !track.position.empty();
      index = static_cast<int>(it - channels_.begin());
    }
    // Pushed even when it is -1, so the map stays parallel to the clip's tracks.
    map.push_back(index);
  }
  return map;
}

void Animator::Rebind() {
  channels_.clear();
  trackChannels_.assign(states.size(), {});
  for (size_t s = 0; s < states.size(); ++s)
    if (states[s].clip) trackChannels_[s] = BindClip(*states[s].clip.clip);
  layerChannels_.assign(layers.size(), {});
  for (size_t l = 0; l < layers.size(); ++l)
    if (layers[l].clip) layerChannels_[l] = BindClip(*layers[l].clip.clip);
  layerRuns_.resize(layers.size());
  current_ = -1;
  for (size_t s = 0; s < states.size(); ++s)
    if (states[s].name == state_) current_ = static_cast<int>(s);
  if (current_ < 0 && !states.empty()) {
    current_ = 0;
    state_ = states[0].name;
  }
  // With fade_ at 0 the weight is 1, so the starting state shows at once.
  time_ = fadeTime_ = fade_ = 0;
  bound_ = true;
}

void Animator::Enter(const std::string& trigger) {
  int next = -1;
  for (size_t s = 0; s < states.size(); ++s)
    if (states[s].trigger == trigger) next = static_cast<int>(s);
  const std::string& name = next >= 0 ? states[next].name : trigger;
  // Both must match: a trigger that no state takes may equal the playing state's name, and then it
  // still has to switch to holding the pose.
  if (name == state_ && next == current_) return;
  state_ = name;
  current_ = next;
  time_ = fadeTime_ = 0;
  fade_ = next >= 0 ? states[next].fade : 0;
  // These hold the last blended pose without layers, so a fade interrupted halfway goes on from
  // there without a jump.
  for (Channel& c : channels_) {
    c.fromPosition = c.position;
    c.fromRotation = c.rotation;
  }
}

void Animator::Evaluate(float dt) {
  if (!bound_) Rebind();
  // Several triggers in one frame are entered in order, and the last one decides the state.
  for (const std::string& trigger : pending_) Enter(trigger);
  pending_.clear();
  if (channels_.empty()) return;

  const AnimatorState* s = current_ >= 0 ? &states[current_] : nullptr;
  const AnimClip* clip = s ? s->clip.clip : nullptr;
  float step = dt * speed;
  // The fade runs at the animator's speed, not the state's.
  fadeTime_ += step;
  if (clip) {
    time_ += step * s->speed;
    // With a length of 1.5, a time of 1.6 wraps to 0.1 or holds at 1.5.
    time_ = clip->loop() ? std::fmod(time_, clip->length()) : std::min(time_, clip->length());
    for (Channel& c : channels_) {
      c.position = c.restPosition;
      c.rotation = c.restRotation;
    }
    const auto& tracks = clip->tracks();
    const std::vector<int>& map = trackChannels_[current_];
    for (size_t i = 0; i < tracks.size(); ++i) {
      if (map[i] < 0) continue;
      Channel& c = channels_[map[i]];
      if (!tracks[i].position.empty()) c.position = AnimClip::Sample(tracks[i].position, time_);
      if (!tracks[i].rotation.empty()) c.rotation = AnimClip::Sample(tracks[i].rotation, time_);
    }
  } else {
    for (Channel& c : channels_) {
      c.position = c.fromPosition;
      c.rotation = c.fromRotation;
    }
  }
  const float w = fadeWeight();
  shownPosition_.resize(channels_.size());
  shownRotation_.resize(channels_.size());
  for (size_t i = 0; i < channels_.size(); ++i) {
    Channel& c = channels_[i];
    // The blend is stored back for Enter to pick up; it does not compound, since the next step
    // samples the target afresh.
    if (w < 1) {
      c.position = Lerp(c.fromPosition, c.position, w);
      c.rotation = Slerp(c.fromRotation, c.rotation, w);
    }
    shownPosition_[i] = c.position;
    shownRotation_[i] = c.rotation;
  }
  // On the shown pose only: a cross-fade starts from the state's pose, so
  // a layer that stays on is not laid on twice.
  PoseLayers(step);
  for (size_t i = 0; i < channels_.size(); ++i) {
    Object* bone = channels_[i].bone.get();
    // The channel of a vanished bone stays in place, because the maps refer to channels by index.
    if (!bone) continue;
    // A bone that no clip moves keeps whatever position other code gives it.
    if (channels_[i].movesPosition) bone->transform().SetLocalPosition(shownPosition_[i]);
    bone->transform().SetLocalRotation(shownRotation_[i]);
  }
}

void Animator::PoseLayers(float step) {
  for (size_t l = 0; l < layerChannels_.size(); ++l) {
    LayerRun& run = layerRuns_[l];
    const AnimClip* clip = layers[l].clip.clip;
    float rate = layers[l].fade > 0 ? step / layers[l].fade : 1;
    // A fade of 0.3 s with a step of 0.03 moves this by 0.1; a fade of 0 switches fully in one
    // step.
    run.shown = std::clamp(run.shown + (run.on ? rate : -rate), 0.0f, 1.0f);
    if (run.shown <= 0) {
      run.time = 0;
      continue;
    }
    // Comes after the fade, so layerWeight still follows a layer that has no clip.
    if (!clip) continue;
    run.time += step;
    run.time =
        clip->loop() ? std::fmod(run.time, clip->length()) : std::min(run.time, clip->length());
    // Smoothstep easing: 0.25 becomes about 0.16, 0.5 stays 0.5.
    float weight = run.shown * run.shown * (3 - 2 * run.shown);
    const auto& tracks = clip->tracks();
    for (size_t i = 0; i < tracks.size(); ++i) {
      int c = layerChannels_[l][i];
      if (c < 0) continue;
      if (!tracks[i].position.empty())
        shownPosition_[c] += AnimClip::Sample(tracks[i].position, run.time) * weight;
      // Slerp from identity scales the offset, so a 40 degree key at weight 0.5 turns the bone by
      // 20. Later layers turn it within the frame earlier ones left.
      if (!tracks[i].rotation.empty())
        shownRotation_[c] =
            shownRotation_[c] *
            Slerp(Quat::Identity(), AnimClip::Sample(tracks[i].rotation, run.time), weight);
    }
  }
}

void Animator::Created() {
  // Without states, binding waits for the first Evaluate, so states filled in from code before
  // then are still picked up.
  if (!states.empty()) Rebind();
}

void Animator::Enabled() { service<Animation>().Add(this); }
void Animator::Disabled() { service<Animation>().Remove(this); }

}  // namespace nocta
