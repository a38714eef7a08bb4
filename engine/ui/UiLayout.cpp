#include "engine/ui/UiLayout.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace nocta {

namespace {

constexpr float kHidden = 1e-6f;

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// The widgets of one object, found in one pass over its components by
// exact type (a walk runs every frame; casts would cost more than the
// layout itself).
struct Parts : UiWidgets {
  RectTransform* rect = nullptr;
  bool canvas = false;
};

Parts Scan(const Object& o) {
  static const TypeInfo* const kRect = &TypeOf<RectTransform>();
  static const TypeInfo* const kCanvas = &TypeOf<Canvas>();
  static const TypeInfo* const kImage = &TypeOf<Image>();
  static const TypeInfo* const kText = &TypeOf<Text>();
  static const TypeInfo* const kMask = &TypeOf<Mask>();
  static const TypeInfo* const kButton = &TypeOf<Button>();
  static const TypeInfo* const kField = &TypeOf<InputField>();
  Parts p;
  for (const auto& owned : o.components()) {
    Component* c = owned.get();
    const TypeInfo* t = &c->type();
    // A rectangle and a canvas apply whether enabled or not, until destroyed.
    if (t == kRect || t == kCanvas) {
      if (!HandleTable::Resolve(c->handleId())) continue;
      if (t == kRect && !p.rect) p.rect = static_cast<RectTransform*>(c);
      if (t == kCanvas) p.canvas = true;
      continue;
    }
    if (!c->isActiveAndEnabled()) continue;
    if (t == kImage && !p.image) p.image = static_cast<Image*>(c);
    if (t == kText && !p.text) p.text = static_cast<Text*>(c);
    if (t == kMask && !p.mask) p.mask = static_cast<Mask*>(c);
    if (t == kButton && !p.button) p.button = static_cast<Button*>(c);
    if (t == kField && !p.field) p.field = static_cast<InputField*>(c);
  }
  return p;
}

// The child's frame from its parent's; lays the child out on the way.
UiFrame Place(const UiFrame& parent, Object& child, RectTransform* rt) {
  Transform& t = child.transform();
  Vec3 local = t.localPosition();
  Vec2 at{local.x, local.y};
  UiFrame f;
  if (rt) {
    Vec2 pmin{parent.rect.x, parent.rect.y}, psize{parent.rect.w, parent.rect.h};
    Vec2 a0 = pmin + Mul(rt->anchorMin, psize), a1 = pmin + Mul(rt->anchorMax, psize);
    Vec2 size = (a1 - a0) + rt->size;
    size = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
    at = rt->Settle(a0 + Mul(a1 - a0, rt->pivot));
    f.rect = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
  } else {
    f.rect = parent.rect;
  }
  Vec3 s = t.localScale();
  // The cover reaches past the edges the element is stretched to, as far
  // as its parent's does (in the element's units, as a local scale gives).
  auto over = [](float a, float b) { return std::fabs(b) > kHidden ? a / std::fabs(b) : 0.0f; };
  const UiInsets& pb = parent.bleed;
  if (!rt) {
    f.bleed = {over(pb.left, s.x), over(pb.top, s.y), over(pb.right, s.x), over(pb.bottom, s.y)};
  } else {
    bool wide = rt->anchorMax.x > rt->anchorMin.x, tall = rt->anchorMax.y > rt->anchorMin.y;
    if (wide && rt->anchorMin.x <= 0) f.bleed.left = over(pb.left, s.x);
    if (wide && rt->anchorMax.x >= 1) f.bleed.right = over(pb.right, s.x);
    if (tall && rt->anchorMin.y <= 0) f.bleed.bottom = over(pb.bottom, s.y);
    if (tall && rt->anchorMax.y >= 1) f.bleed.top = over(pb.top, s.y);
  }
  f.origin = parent.origin + Mul(parent.scale, at);
  f.scale = Mul(parent.scale, {s.x, s.y});
  return f;
}

void Node(Object& o, const Parts& parts, const UiFrame& f, const UiRect& clip, bool visit,
          UiVisitor* visitor) {
  UiElement e;
  e.object = &o;
  e.frame = f;
  e.screen = f.Screen();
  e.cover = f.Cover();
  e.clip = clip;
  static_cast<UiWidgets&>(e) = parts;
  bool hidden = std::fabs(f.scale.x) < kHidden || std::fabs(f.scale.y) < kHidden;
  bool entered = visit && !hidden;
  bool children = entered && visitor->Enter(e);
  const UiRect inner = parts.mask ? clip.Intersect(e.cover) : clip;
  // By index: the list is not changed by a layout, but stay safe if a
  // visitor's widget adds a child.
  const auto& kids = o.children();
  for (size_t i = 0; i < kids.size(); ++i) {
    Object& c = *kids[i];
    if (!c.activeInHierarchy()) continue;
    Parts cp = Scan(c);
    if (cp.canvas) continue;  // a canvas of its own, laid out and drawn as such
    Node(c, cp, Place(f, c, cp.rect), inner, children, visitor);
  }
  if (entered) visitor->Leave(e);
}

}  // namespace

namespace {
UiRect OnScreen(const UiFrame& f, const UiRect& r) {
  float x0 = f.origin.x + f.scale.x * r.x, x1 = f.origin.x + f.scale.x * r.right();
  float y0 = f.origin.y + f.scale.y * r.y, y1 = f.origin.y + f.scale.y * r.top();
  return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}
}  // namespace

UiRect UiFrame::Screen() const { return OnScreen(*this, rect); }

UiRect UiFrame::Cover() const {
  const UiInsets& b = bleed;
  return OnScreen(*this, {rect.x - b.left, rect.y - b.bottom, rect.w + b.left + b.right,
                          rect.h + b.bottom + b.top});
}

UiRect UiScreen::SafeRect() const {
  // A minimised window reports no size; lay out as if it had one pixel.
  Vec2 s{std::max(size.x, 1.0f), std::max(size.y, 1.0f)};
  float l = std::clamp(safe.left, 0.0f, s.x - 1), b = std::clamp(safe.bottom, 0.0f, s.y - 1);
  float r = std::clamp(safe.right, 0.0f, s.x - 1 - l), t = std::clamp(safe.top, 0.0f, s.y - 1 - b);
  return {l, b, s.x - l - r, s.y - b - t};
}

float UiLayout::CanvasScale(Vec2 screen) {
  return std::min(screen.x / kReference.x, screen.y / kReference.y);
}

UiFrame UiLayout::CanvasFrame(Canvas& canvas, const UiScreen& on) {
  const Vec2 screen{std::max(on.size.x, 1.0f), std::max(on.size.y, 1.0f)};
  const UiRect safe = on.SafeRect();
  float s = CanvasScale({safe.w, safe.h});
  UiFrame f;
  f.origin = screen * 0.5f;
  f.scale = {s, s};
  f.rect = {(safe.x - f.origin.x) / s, (safe.y - f.origin.y) / s, safe.w / s, safe.h / s};
  f.bleed = {safe.x / s, (screen.y - safe.top()) / s, (screen.x - safe.right()) / s, safe.y / s};

  // The canvas object's Transform carries the screen mapping, so that its
  // descendants' Transforms give screen pixels.
  Transform& t = canvas.transform();
  Vec3 at = t.position();
  if (at.x != f.origin.x || at.y != f.origin.y) t.SetPosition({f.origin.x, f.origin.y, at.z});
  Vec3 ps = t.parent() ? t.parent()->lossyScale() : Vec3::One();
  auto over = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
  Vec3 scale{over(s, ps.x), over(s, ps.y), t.localScale().z};
  if (t.localScale() != scale) t.SetLocalScale(scale);
  return f;
}

void UiLayout::Walk(Canvas& canvas, const UiScreen& screen, UiVisitor* visitor) {
  Object& o = canvas.object();
  UiFrame f = CanvasFrame(canvas, screen);
  Node(o, Scan(o), f, {0, 0, screen.size.x, screen.size.y}, visitor != nullptr, visitor);
}

Canvas* UiLayout::CanvasOf(const Object& o) {
  for (const Object* at = &o; at; at = at->parent())
    if (auto* c = at->GetComponent<Canvas>()) return c;
  return nullptr;
}

UiFrame UiLayout::ChildFrame(const UiFrame& parent, Object& child) {
  return Place(parent, child, Scan(child).rect);
}

bool UiLayout::FrameOf(Object& o, const UiScreen& screen, UiFrame& out) {
  if (auto* c = o.GetComponent<Canvas>()) {
    out = CanvasFrame(*c, screen);
    return true;
  }
  UiFrame parent;
  if (!o.parent() || !FrameOf(*o.parent(), screen, parent)) return false;
  out = ChildFrame(parent, o);
  return true;
}

}  // namespace nocta
