#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/render/RichText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectCollider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

namespace nocta {

namespace {

// Finds the topmost element catching touches at a point: the last one
// met in drawing order.
class HitTest : public UiVisitor {
 public:
  explicit HitTest(Vec2 at) : at_(at) {}
  bool Enter(const UiElement& e) override {
    if (e.image && e.image->catchesTouches && e.clip.Contains(at_) && e.cover.Contains(at_))
      hit = e.object;
    return true;
  }
  Object* hit = nullptr;

 private:
  Vec2 at_;
};

// Sizes close to the Japanese system font's, for runs without it: a text
// fitted to them fits the real font give or take a few per cent.
class EstimatedGlyphs : public GlyphMetrics {
 public:
  float Advance(char32_t code, float px) const override {
    return std::round(px) * (TextLayout::IsCjk(code) ? 1.0f : 0.56f);
  }
  float Ascender(float px) const override { return std::round(px) * 1.16f; }
  float LineHeight(float px) const override { return std::round(px) * 1.45f; }
};

}  // namespace

UiSystem::UiSystem() {
  canvases_.reserve(16);
  onScreen_.reserve(11);
}

float UiSystem::canvasScale() const {
  UiRect safe = safeRect();
  return UiLayout::CanvasScale({safe.w, safe.h});
}

void UiSystem::Update(Input& input) {
  LayOut();
  router_.Route(input, *this);
  onScreen_.clear();
  for (const Pointer& p : input.pointers())
    if ((p.held || p.down) && !p.up) onScreen_.push_back(p);
  hovered_ = nullptr;
  bool mouseHeld =
      std::any_of(onScreen_.begin(), onScreen_.end(), [](const Pointer& p) { return p.id == 0; });
  if (input.hoverPoint && !input.pointerCaptured && !mouseHeld)
    if (Object* e = ElementAt(*input.hoverPoint)) hovered_ = PointerRouter::ReceiverOf(*e);

  InputField* field = focused_.get();
  if (field && !field->isActiveAndEnabled()) {
    focused_ = nullptr;
    field = nullptr;
  }
  if (field) field->TakeInput(input);
  input.textInputWanted = focused_.get() != nullptr;
}

int UiSystem::touchCount() const {
  return static_cast<int>(std::count_if(onScreen_.begin(), onScreen_.end(),
                                        [](const Pointer& p) { return p.id != 0; }));
}

Vec2 UiSystem::MeasureText(std::string_view utf8, float fontSize, float maxWidth, bool rich,
                           float pixelsPerUnit) const {
  static const EstimatedGlyphs kEstimate;
  const GlyphMetrics& font = font_ ? *font_ : kEstimate;
  float s = pixelsPerUnit > 0 ? pixelsPerUnit : canvasScale();
  if (!(s > 0)) s = 1;
  auto chars = RichText::Parse(utf8, {1, 1, 1, 1}, rich);
  TextBlock block = TextLayout::Layout(chars, font, fontSize * s, maxWidth > 0 ? maxWidth * s : 0);
  return {block.width / s, block.height / s};
}

Vec2 UiSystem::MeasureText(const Text& text, float maxWidth, float pixelsPerUnit) const {
  return MeasureText(text.text(), text.fontSize, text.wrap ? maxWidth : 0, text.richText,
                     pixelsPerUnit);
}

UiRect UiSystem::ScreenRect(Object& element) {
  UiFrame f;
  if (!UiLayout::FrameOf(element, screen(), f)) return {};
  return f.Screen();
}

void UiSystem::LayOut() {
  // By index: canvases do not join or leave during a layout, but stay safe.
  for (size_t i = 0; i < canvases_.size(); ++i) UiLayout::Walk(*canvases_[i], screen(), nullptr);
}

void UiSystem::SortCanvases() {
  // Insertion sort: stable (equal orders stay in the order they became
  // live), allocation-free, and the list is short and nearly sorted.
  for (size_t i = 1; i < canvases_.size(); ++i) {
    Canvas* c = canvases_[i];
    size_t k = i;
    for (; k > 0 && canvases_[k - 1]->sortOrder > c->sortOrder; --k)
      canvases_[k] = canvases_[k - 1];
    canvases_[k] = c;
  }
}

const std::vector<Canvas*>& UiSystem::canvases() {
  SortCanvases();
  return canvases_;
}

Object* UiSystem::ElementAt(Vec2 at) {
  SortCanvases();
  for (size_t i = canvases_.size(); i-- > 0;) {
    HitTest hit(at);
    UiLayout::Walk(*canvases_[i], screen(), &hit);
    if (hit.hit) return hit.hit;
  }
  return nullptr;
}

void UiSystem::AddCanvas(Canvas& c) {
  if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
}

void UiSystem::RemoveCanvas(Canvas& c) { std::erase(canvases_, &c); }

void UiSystem::Focus(InputField& field) {
  if (focused_.get() == &field) return;
  EndEdit();
  focused_ = &field;
  field.FocusChanged();
}

void UiSystem::EndEdit() {
  InputField* field = focused_.get();
  if (!field) return;
  focused_ = nullptr;
  field->FocusChanged();
  field->EditEnded();
}

void UiSystem::Unfocus(InputField& field) {
  if (focused_.get() != &field) return;
  focused_ = nullptr;
  field.FocusChanged();
}

void UiSystem::PointerPressed(Object* target) {
  // A press anywhere but on the field being edited ends the edit.
  InputField* field = focused_.get();
  if (field && (!target || &field->object() != target)) EndEdit();
}

void UiSystem::AddCollider(RectCollider& c) {
  if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end())
    colliders_.push_back(&c);
}

void UiSystem::RemoveCollider(RectCollider& c) { std::erase(colliders_, &c); }

namespace {

// The collider's rectangle on the screen; false when it is not under a live
// canvas or has no area.
bool LiveRect(UiSystem& ui, RectCollider& c, UiRect& out) {
  Canvas* canvas = UiLayout::CanvasOf(c.object());
  if (!canvas || !canvas->isActiveAndEnabled()) return false;
  out = ui.ScreenRect(c.object());
  return out.w > 0 && out.h > 0;
}

bool SamePair(const std::pair<Handle<RectCollider>, Handle<RectCollider>>& p, RectCollider* a,
              RectCollider* b) {
  return (p.first == a && p.second == b) || (p.first == b && p.second == a);
}

// Every handler on `self`'s object hears of `other`. Handles first: a
// handler may destroy either object while the others wait.
void Tell(RectCollider* self, const Handle<RectCollider>& other) {
  constexpr int kMax = 8;
  Handle<Component> handlers[kMax];
  int n = 0;
  for (const auto& c : self->object().components())
    if (n < kMax && c->isActiveAndEnabled() && dynamic_cast<RectTriggerHandler*>(c.get()))
      handlers[n++] = c.get();
  for (int i = 0; i < n; ++i) {
    Component* c = handlers[i].get();
    RectCollider* o = other.get();
    if (c && o && c->isActiveAndEnabled()) dynamic_cast<RectTriggerHandler*>(c)->TriggerEnter2D(*o);
  }
}

}  // namespace

void UiSystem::StepTriggers() {
  scratch_.clear();
  std::vector<Pair> entered;
  // A handful of colliders (a banner and a zone): all pairs is cheapest.
  for (size_t i = 0; i < colliders_.size(); ++i) {
    RectCollider* a = colliders_[i];
    UiRect ra;
    if (!LiveRect(*this, *a, ra)) continue;
    for (size_t k = i + 1; k < colliders_.size(); ++k) {
      RectCollider* b = colliders_[k];
      UiRect rb;
      if ((!a->isTrigger && !b->isTrigger) || !LiveRect(*this, *b, rb)) continue;
      UiRect both = ra.Intersect(rb);
      if (both.w <= 0 || both.h <= 0) continue;
      scratch_.emplace_back(a, b);
      if (std::none_of(overlapping_.begin(), overlapping_.end(),
                       [&](const Pair& p) { return SamePair(p, a, b); }))
        entered.emplace_back(a, b);
    }
  }
  overlapping_.swap(scratch_);
  for (const Pair& p : entered) {
    if (RectCollider* a = p.first.get()) Tell(a, p.second);
    if (RectCollider* b = p.second.get()) Tell(b, p.first);
  }
}

}  // namespace nocta
