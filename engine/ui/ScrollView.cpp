/*
 * Scrolls by moving the content object itself: Drag shifts it by the pointer's delta on the
 * allowed axes, then Clamp compares the two screen rectangles and moves it back within bounds.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/Object.h"
#include "engine/ui/UiSystem.h"

namespace nocta {

void ScrollView::Describe(TypeBuilder<ScrollView>& t) {
  t.field("content", &ScrollView::content)
      .field("horizontal", &ScrollView::horizontal)
      .field("vertical", &ScrollView::vertical)
      .op("Clamp", &ScrollView::Clamp);
}

void ScrollView::Started() { Clamp(); }

void ScrollView::MoveContent(Vec2 d) {
  Object* c = content.get();
  if (!c || (d.x == 0 && d.y == 0)) return;
  // World positions of elements are screen pixels; the layout takes the
  // move up as the content's new anchored offset.
  Transform& t = c->transform();
  t.SetPosition(t.position() + Vec3{d.x, d.y, 0});
}

void ScrollView::Drag(const PointerEvent& e) {
  MoveContent({horizontal ? e.delta.x : 0, vertical ? e.delta.y : 0});
  Clamp();
}

void ScrollView::Clamp() {
  Object* c = content.get();
  if (!c) return;
  UiSystem& ui = service<UiSystem>();
  UiRect view = ui.ScreenRect(object()), r = ui.ScreenRect(*c);
  Vec2 d;
  // Content that fits sits at the left edge, which also keeps std::clamp's bounds in order. With
  // view x 0, width 100 and content width 300, r.x stays in -200..0, so 30 gives d.x = -30.
  if (horizontal)
    d.x = (r.w <= view.w ? view.x : std::clamp(r.x, view.right() - r.w, view.x)) - r.x;
  // With y up, content that fits hangs from the top edge.
  if (vertical)
    d.y = (r.h <= view.h ? view.top() - r.h : std::clamp(r.y, view.top() - r.h, view.y)) - r.y;
  MoveContent(d);
}

}  // namespace nocta
