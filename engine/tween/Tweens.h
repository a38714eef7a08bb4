#pragma once
// The tween manager: makes tweens and sequences, owns them, and advances
// them in the frame's tween step (after routines, before animation).
//
//   auto& tw = service<Tweens>();
//   tw.LocalMoveX(door.transform(), 1.1f, 0.8f).SetEase(Ease::InOutCubic);
//   tw.FadeAlpha(curtain, 0, 0.5f).OnComplete([&] { curtain.SetEnabled(false); });
//   tw.NewSequence().Append(tw.Scale(icon, 1.2f, 0.1f)).Append(tw.Scale(icon, 1, 0.1f));
//
// Timing contract:
// - A tween advances by the frame's scaled time, or by unscaled time if
//   SetUnscaled (widget fades are unscaled from the start).
// - A tween first advances in the frame after the one it is made in: the
//   whole of frame N happens at its engine time, so a tween made in any
//   step of it (an update, a routine, a completion action in the tween step
//   itself) has run for no time yet, and a 5 s fade made in frame N ends
//   5 s of engine time later, as a routine's 5 s wait does. (Chains of
//   zero-length tweens cannot spin inside one step either.) Tweens made
//   between frames (after the tween step, or outside any frame) advance in
//   the next one.
// - A tween of duration 0 completes on the next advance, not when made.
// - The start value is read when the tween starts (after its delay).
//
// Completion actions may make tweens, stop tweens, or call CompleteAll():
// nothing is freed until the outermost call into the manager returns.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/FloatTween.h"
#include "engine/tween/RotateTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TextTween.h"
#include "engine/tween/Tween.h"

namespace nocta {

class Image;
class Text;
class Transform;

class Tweens {
 public:
  Tweens();
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // The frame's time has moved on: tweens made from now until the tween
  // step are made at this frame's time and wait for the next step. (A
  // manager stepped by hand without it advances every tween it holds.)
  void BeginFrame() { inFrame_ = true; }
  // Advances every running tween made before this frame; unscaled tweens
  // use the unscaled delta.
  void Advance(float dt, float unscaledDt);
  // Ends every tween at once: each jumps to its end state and its
  // completion action runs (a sequence plays all its remaining parts, in
  // order, with their actions); then all are removed, including tweens the
  // completion actions made, which are removed without running.
  void CompleteAll();
  // Removes every tween where it stands; no completion action runs.
  void StopAll();
  // Tweens and sequences still running (a sequence counts once).
  size_t activeCount() const;

  // A float, through a getter (read at the start) and a setter. When they
  // touch an object, make it the tween's target (SetTarget).
  Tween& Float(FloatTween::Getter getter, FloatTween::Setter setter, float end, float duration);

  // Transform tweens; each ends quietly when the transform's object dies.
  Tween& Move(Transform& transform, Vec3 position, float duration);
  Tween& LocalMove(Transform& transform, Vec3 localPosition, float duration);
  Tween& LocalMoveX(Transform& transform, float x, float duration);
  Tween& LocalMoveY(Transform& transform, float y, float duration);
  Tween& LocalMoveZ(Transform& transform, float z, float duration);
  // To Euler angles in degrees; see RotationPath for the two paths.
  Tween& Rotate(Transform& transform, Vec3 euler, float duration,
                RotationPath path = RotationPath::Shortest);
  Tween& LocalRotate(Transform& transform, Vec3 localEuler, float duration,
                     RotationPath path = RotationPath::Shortest);
  Tween& Scale(Transform& transform, Vec3 localScale, float duration);
  Tween& Scale(Transform& transform, float uniformScale, float duration);

  // Types `text` letter by letter (see TextTween), into a setter or a
  // Text widget.
  Tween& TypeText(TextTween::Setter setter, std::string text, float duration);
  Tween& TypeText(Text& widget, std::string text, float duration);

  // Fades a widget's colour alpha, on unscaled time (menus fade while the
  // game is paused).
  Tween& FadeAlpha(Image& widget, float alpha, float duration);
  Tween& FadeAlpha(Text& widget, float alpha, float duration);

  // An empty sequence, to fill with Append and Join before the next frame.
  Sequence& NewSequence();

  // Makes a tween of any Tween subclass and starts running it.
  template <class T, class... A>
  T& Make(A&&... args);

 private:
  friend class Sequence;
  friend class Tween;

  // Marks the manager busy for the length of a call that may run
  // completion actions; finished tweens are freed when the outermost such
  // call ends, never while one is still iterating or running.
  class Busy {
   public:
    explicit Busy(Tweens& t) : t_(t) { ++t_.busy_; }
    ~Busy() {
      if (--t_.busy_ == 0 && t_.needsSweep_) t_.Sweep();
    }
    Busy(const Busy&) = delete;

   private:
    Tweens& t_;
  };

  // Takes a running tween out of the list (a sequence takes it over).
  std::unique_ptr<Tween> Detach(Tween& tween);
  void Sweep();

  std::vector<std::unique_ptr<Tween>> running_;
  int busy_ = 0;
  bool needsSweep_ = false;
  bool completingAll_ = false;
  bool inFrame_ = false;  // between BeginFrame and the tween step
};

template <class T, class... A>
T& Tweens::Make(A&&... args) {
  auto owned = std::make_unique<T>(std::forward<A>(args)...);
  T& t = *owned;
  t.manager_ = this;
  t.slot_ = static_cast<int32_t>(running_.size());
  t.fresh_ = inFrame_;
  running_.push_back(std::move(owned));
  return t;
}

}  // namespace nocta
