#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace nocta {

namespace {
// A call placed on a sequence's timeline: a part with no length whose
// completion action is the call.
class CallPart final : public Tween {
 public:
  explicit CallPart(std::function<void()> action) : Tween(0) { OnComplete(std::move(action)); }

 protected:
  bool Apply(float) override { return true; }
};
}  // namespace

Sequence::Sequence() : Tween(0) { ease_ = Ease::Linear; }

Sequence::~Sequence() = default;

bool Sequence::Refused(const char* why) {
  // A programmer error: stop in a debug build, carry on without the part
  // otherwise.
  assert(!"Sequence: part refused");
  Log::Error(std::string("tween: a sequence refused a part: ") + why);
  return false;
}

bool Sequence::Add(Tween& part, bool joined) {
  if (started_ || !isActive()) return Refused("the sequence has started");
  bool free = part.isActive() && !part.started_ && part.parent_ == nullptr && part.slot_ >= 0 &&
              part.manager_ == manager_;
  for (Sequence* s = this; free && s; s = s->parent_) free = s != &part;
  if (!free) return Refused("the part has started, belongs elsewhere or encloses the sequence");
  std::unique_ptr<Tween> owned = manager_->Detach(part);
  owned->parent_ = this;
  owned->elapsed_ = 0;  // a delay it began waiting out alone restarts on the timeline
  parts_.push_back(Part{std::move(owned), 0, joined, 0});
  Layout();
  return true;
}

Sequence& Sequence::Append(Tween& part) {
  Add(part, false);
  return *this;
}

Sequence& Sequence::Join(Tween& part) {
  Add(part, true);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (started_ || !isActive()) {
    Refused("the sequence has started");
  } else {
    parts_.push_back(Part{nullptr, std::max(static_cast<double>(seconds), 0.0), false, 0});
    Layout();
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> action) {
  if (started_ || !isActive())
    Refused("the sequence has started");
  else
    Add(manager_->Make<CallPart>(std::move(action)), false);
  return *this;
}

void Sequence::Layout() {
  double end = 0, lastStart = 0;
  for (Part& p : parts_) {
    p.start = p.joined ? lastStart : end;
    if (!p.joined) lastStart = p.start;
    end = std::max(end, p.start + (p.tween ? p.tween->length() : p.interval));
  }
  duration_ = end;
}

bool Sequence::Begin() {
  Layout();
  return true;
}

bool Sequence::Apply(float p) {
  double now = p * duration_;
  // Parts are in start order, so the timeline meets them in turn; each is
  // stepped up to where the timeline now is, and one it has passed is
  // finished before the next begins (which reads its start values then).
  for (Part& part : parts_) {
    double local = now - part.start;
    if (local < 0) break;
    Tween* t = part.tween.get();
    if (!t || !t->isActive()) continue;
    double target = std::min(local, t->length());
    t->Step(std::max(target - t->elapsed_, 0.0));
    // A part's action may have completed or stopped this sequence: then
    // there is nothing left to play.
    if (!isActive()) return true;
  }
  return true;
}

void Sequence::Stopped() {
  for (Part& part : parts_)
    if (part.tween) part.tween->Stop();
}

Sequence& Sequence::SetEase(Ease ease) {
  Tween::SetEase(ease);
  return *this;
}
Sequence& Sequence::SetEase(std::string_view name) {
  Tween::SetEase(name);
  return *this;
}
Sequence& Sequence::SetDelay(float seconds) {
  Tween::SetDelay(seconds);
  return *this;
}
Sequence& Sequence::SetUnscaled(bool unscaled) {
  Tween::SetUnscaled(unscaled);
  return *this;
}
Sequence& Sequence::OnComplete(std::function<void()> action) {
  Tween::OnComplete(std::move(action));
  return *this;
}

}  // namespace nocta
