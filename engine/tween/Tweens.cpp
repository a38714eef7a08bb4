#include "engine/tween/Tweens.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/MoveTween.h"
#include "engine/tween/ScaleTween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace nocta {

Tweens::Tweens() = default;

Tweens::~Tweens() = default;

void Tweens::Advance(float dt, float unscaledDt) {
  Busy busy(*this);
  inFrame_ = false;
  // Only the tweens running when the step began and made before this
  // frame: ones made in it, by completion actions below too, wait for the
  // next frame.
  size_t n = running_.size();
  for (size_t i = 0; i < n; ++i) {
    Tween* t = running_[i].get();
    if (!t) continue;
    if (t->fresh_) {
      t->fresh_ = false;
      continue;
    }
    if (t->isActive()) t->Step(t->unscaled_ ? unscaledDt : dt);
  }
}

void Tweens::CompleteAll() {
  // Called again from a completion action: the outer call finishes the job
  // (it completes the rest and removes whatever the actions made).
  if (completingAll_) return;
  Busy busy(*this);
  completingAll_ = true;
  size_t n = running_.size();
  for (size_t i = 0; i < n; ++i)
    if (Tween* t = running_[i].get(); t && t->isActive()) t->Complete();
  StopAll();
  completingAll_ = false;
}

void Tweens::StopAll() {
  Busy busy(*this);
  // Stopping runs no action, so the list cannot change under this loop.
  for (auto& t : running_)
    if (t) t->Stop();
}

size_t Tweens::activeCount() const {
  size_t n = 0;
  for (auto& t : running_) n += t && t->isActive();
  return n;
}

std::unique_ptr<Tween> Tweens::Detach(Tween& tween) {
  std::unique_ptr<Tween> owned = std::move(running_[tween.slot_]);
  tween.slot_ = -1;
  needsSweep_ = true;
  return owned;
}

void Tweens::Sweep() {
  needsSweep_ = false;
  // Finished tweens are destroyed only once the list is whole again, in
  // case a destructor (of a captured value) reaches back into the manager.
  std::vector<std::unique_ptr<Tween>> finished;
  size_t kept = 0;
  for (size_t i = 0; i < running_.size(); ++i) {
    if (!running_[i]) continue;
    if (!running_[i]->isActive()) {
      finished.push_back(std::move(running_[i]));
      continue;
    }
    if (kept != i) running_[kept] = std::move(running_[i]);
    running_[kept]->slot_ = static_cast<int32_t>(kept);
    ++kept;
  }
  running_.resize(kept);
}

Tween& Tweens::Float(FloatTween::Getter getter, FloatTween::Setter setter, float end,
                     float duration) {
  return Make<FloatTween>(std::move(getter), std::move(setter), end, duration);
}

Tween& Tweens::Move(Transform& transform, Vec3 position, float duration) {
  return Make<MoveTween>(transform.object(), MoveTween::Mode::World, position, duration);
}

Tween& Tweens::LocalMove(Transform& transform, Vec3 localPosition, float duration) {
  return Make<MoveTween>(transform.object(), MoveTween::Mode::Local, localPosition, duration);
}

Tween& Tweens::LocalMoveX(Transform& transform, float x, float duration) {
  return Make<MoveTween>(transform.object(), MoveTween::Mode::LocalX, Vec3{x, 0, 0}, duration);
}

Tween& Tweens::LocalMoveY(Transform& transform, float y, float duration) {
  return Make<MoveTween>(transform.object(), MoveTween::Mode::LocalY, Vec3{0, y, 0}, duration);
}

Tween& Tweens::LocalMoveZ(Transform& transform, float z, float duration) {
  return Make<MoveTween>(transform.object(), MoveTween::Mode::LocalZ, Vec3{0, 0, z}, duration);
}

Tween& Tweens::Rotate(Transform& transform, Vec3 euler, float duration, RotationPath path) {
  return Make<RotateTween>(transform.object(), false, euler, path, duration);
}

Tween& Tweens::LocalRotate(Transform& transform, Vec3 localEuler, float duration,
                           RotationPath path) {
  return Make<RotateTween>(transform.object(), true, localEuler, path, duration);
}

Tween& Tweens::Scale(Transform& transform, Vec3 localScale, float duration) {
  return Make<ScaleTween>(transform.object(), localScale, duration);
}

Tween& Tweens::Scale(Transform& transform, float uniformScale, float duration) {
  return Scale(transform, Vec3::One() * uniformScale, duration);
}

Tween& Tweens::TypeText(TextTween::Setter setter, std::string text, float duration) {
  return Make<TextTween>(std::move(setter), std::move(text), duration);
}

Tween& Tweens::TypeText(Text& widget, std::string text, float duration) {
  Handle<Text> h(&widget);
  // The widget is told the whole line too, so it can type its translation
  // at the same pace.
  auto set = [h, whole = text](const std::string& s) {
    if (Text* t = h.get()) t->SetTyping(s, whole);
  };
  return TypeText(set, std::move(text), duration).SetTarget(widget);
}

namespace {
// The alpha of a widget's colour, reached through a handle so a fade never
// writes into a destroyed widget.
template <class W>
Tween& FadeWidgetAlpha(Tweens& tweens, W& widget, float alpha, float duration) {
  Handle<W> h(&widget);
  auto get = [h] { return h ? h->color.a : 0.0f; };
  auto set = [h](float a) {
    if (W* w = h.get()) w->color.a = a;
  };
  return tweens.Float(get, set, alpha, duration).SetTarget(widget).SetUnscaled(true);
}
}  // namespace

Tween& Tweens::FadeAlpha(Image& widget, float alpha, float duration) {
  return FadeWidgetAlpha(*this, widget, alpha, duration);
}

Tween& Tweens::FadeAlpha(Text& widget, float alpha, float duration) {
  return FadeWidgetAlpha(*this, widget, alpha, duration);
}

Sequence& Tweens::NewSequence() { return Make<Sequence>(); }

}  // namespace nocta
