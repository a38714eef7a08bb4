#pragma once
// Tweens, pauses and calls laid out on one timeline and played as a whole.
//
//   tweens.NewSequence()
//       .Append(tweens.LocalMoveY(door, 2.2f, 1))   // 0 ... 1 s
//       .Join(tweens.FadeAlpha(hint, 0, 0.5f))      // 0 ... 0.5 s, with the move
//       .AppendInterval(0.5f)                       // 1 ... 1.5 s
//       .AppendCallback([] { ... })                 // at 1.5 s
//       .OnComplete([] { ... });
//
// Append places a part after everything already in the sequence; Join
// places it at the start of the last appended part, to run together with
// it. The sequence lasts until its last part ends: the sum of its appended
// parts (a joined part longer than its partner stretches it). A part's delay
// counts as part of it. Each part reads its start value when the timeline
// reaches it and runs its own completion action then; the sequence's own
// action runs after all of them.
//
// A sequence is built before it starts: parts added once it runs are
// refused. Appending takes the tween away from the manager, which then no
// longer advances it on its own. The timeline runs linearly unless the
// sequence is given an easing.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/Tween.h"

namespace nocta {

class Sequence : public Tween {
 public:
  Sequence();
  ~Sequence() override;

  Sequence& Append(Tween& part);
  Sequence& Join(Tween& part);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> action);

  // The settings of any tween, returning the sequence for chaining.
  Sequence& SetEase(Ease ease);
  Sequence& SetEase(std::string_view name);
  Sequence& SetDelay(float seconds);
  Sequence& SetUnscaled(bool unscaled = true);
  Sequence& OnComplete(std::function<void()> action);

  size_t partCount() const { return parts_.size(); }

 protected:
  bool Begin() override;
  bool Apply(float p) override;
  void Stopped() override;

 private:
  struct Part {
    std::unique_ptr<Tween> tween;  // empty for an interval
    double interval = 0;
    bool joined = false;
    double start = 0;  // set by Layout()
  };
  bool Add(Tween& part, bool joined);
  bool Refused(const char* why);
  // Places every part on the timeline and sets the sequence's duration;
  // run again at the start, in case a part's delay changed after it was
  // added.
  void Layout();

  std::vector<Part> parts_;
};

}  // namespace nocta
