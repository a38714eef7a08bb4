#include "engine/anim/ClipPlayer.h"

#include "engine/anim/Animation.h"
#include "engine/core/Call.h"
#include "engine/core/Object.h"

namespace nocta {

void Codec<ClipState>::Read(ClipState& v, const Json& j, Resolver& r) {
  ClipRef c;
  Codec<ClipRef>::Read(c, j, r);
  v = ClipState(*c.clip);
}

void ClipPlayer::Describe(TypeBuilder<ClipPlayer>& t) {
  t.field("clips", &ClipPlayer::states_)
      .op("Play", &ClipPlayer::Play)
      .op("Stop", &ClipPlayer::Stop)
      .op("IsPlaying", static_cast<bool (ClipPlayer::*)() const>(&ClipPlayer::IsPlaying));
}

void ClipState::SetTime(float seconds) { time_ = Clamp(seconds, 0, clip_->length()); }

ClipState* ClipPlayer::GetState(std::string_view name) {
  for (auto& s : states_)
    if (s.name() == name) return &s;
  return nullptr;
}

ClipState& ClipPlayer::AddClip(const AnimClip& clip) {
  if (ClipState* s = GetState(clip.name())) return *s;
  return states_.emplace_back(clip);
}

bool ClipPlayer::Play(const std::string& name) {
  ClipState* s = GetState(name);
  if (!s) return false;
  for (auto& other : states_)
    if (&other != s && other.playing_) {
      other.playing_ = false;
      other.time_ = 0;
    }
  if (!s->playing_) {
    s->playing_ = true;
    Bind(*s);
  }
  return true;
}

void ClipPlayer::Stop() {
  for (auto& s : states_) {
    s.playing_ = false;
    s.time_ = 0;
  }
}

bool ClipPlayer::IsPlaying() const {
  for (auto& s : states_)
    if (s.playing_) return true;
  return false;
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
  for (auto& s : states_)
    if (s.name() == name && s.playing_) return true;
  return false;
}

void ClipPlayer::Bind(ClipState& s) {
  s.targets_.clear();
  for (auto& track : s.clip().tracks())
    // A path this object lacks animates nothing (a clip made for a fuller
    // hierarchy than this one).
    s.targets_.emplace_back(track.path.empty() ? &object() : object().Find(track.path));
}

void ClipPlayer::Pose(ClipState& s, float time) {
  const auto& tracks = s.clip().tracks();
  for (size_t i = 0; i < tracks.size(); ++i) {
    Object* o = s.targets_[i].get();
    if (!o) continue;
    const AnimClip::Track& t = tracks[i];
    if (!t.position.empty()) o->transform().SetLocalPosition(AnimClip::Sample(t.position, time));
    if (!t.rotation.empty()) o->transform().SetLocalRotation(AnimClip::Sample(t.rotation, time));
  }
}

void ClipPlayer::Evaluate(float dt) {
  std::vector<const std::string*> fired;
  for (auto& s : states_) {
    if (!s.playing_) continue;
    const float from = s.time_, length = s.length();
    float to = from + dt * s.speed;
    bool ended = false;
    if (s.speed > 0 && to >= length) {
      to = length;
      ended = true;
    } else if (s.speed < 0 && to <= 0) {
      to = 0;
      ended = true;
    }
    Pose(s, to);
    s.time_ = ended ? 0 : to;
    if (ended) s.playing_ = false;
    // Forwards: events in (from, to], in clip order; backwards: [to, from),
    // latest first.
    const auto& events = s.clip().events();
    if (to > from) {
      for (auto& e : events)
        if (e.time > from && e.time <= to) fired.push_back(&e.function);
    } else if (to < from) {
      for (auto e = events.rbegin(); e != events.rend(); ++e)
        if (e->time >= to && e->time < from) fired.push_back(&e->function);
    }
  }
  if (!fired.empty()) FireEvents(fired);
}

void ClipPlayer::FireEvents(const std::vector<const std::string*>& functions) {
  for (const std::string* f : functions) {
    // Handles, taken afresh for each event: a handler may add or destroy
    // components of this object.
    std::vector<Handle<Component>> receivers;
    for (auto& c : object().components())
      if (c->type().Operation(*f)) receivers.emplace_back(c.get());
    for (auto& h : receivers) CallIfDeclared(h.get(), *f);
  }
}

void ClipPlayer::Enabled() { service<Animation>().Add(this); }
void ClipPlayer::Disabled() { service<Animation>().Remove(this); }

}  // namespace nocta
