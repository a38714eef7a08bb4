#include "engine/ui/PointerRouter.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace nocta {

namespace {

bool HasHandler(const Object& o) {
  for (const auto& c : o.components())
    if (c->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) return true;
  return false;
}

}  // namespace

Object* PointerRouter::ReceiverOf(Object& element) {
  for (Object* o = &element; o; o = o->parent()) {
    if (HasHandler(*o)) return o;
    if (o->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

PointerRouter::PointerRouter() {
  // Ten fingers and the mouse without growing during play.
  captures_.reserve(11);
}

Object* PointerRouter::TargetOf(int pointerId) const {
  for (const Capture& c : captures_)
    if (c.id == pointerId) return c.element.get();
  return nullptr;
}

PointerEvent PointerRouter::Event(const Capture& c, Vec2 at, Vec2 delta) {
  PointerEvent e;
  e.pointerId = c.id;
  e.position = at;
  e.delta = delta;
  e.pressPosition = c.press;
  return e;
}

void PointerRouter::Send(Object* receiver, Call call, const PointerEvent& e) {
  if (!receiver) return;
  // Handles, taken before any call: a handler may disable, add or destroy
  // components (its own object included) while the others wait.
  constexpr int kMax = 8;
  Handle<Component> handlers[kMax];
  int n = 0;
  for (const auto& c : receiver->components())
    if (n < kMax && c->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get()))
      handlers[n++] = c.get();
  for (int i = 0; i < n; ++i)
    if (Component* c = handlers[i].get(); c && c->isActiveAndEnabled())
      (dynamic_cast<PointerHandler*>(c)->*call)(e);
}

int PointerRouter::Begin(const Pointer& p, UiSystem& ui) {
  Object* element = ui.ElementAt(p.position);
  Object* receiver = element ? ReceiverOf(*element) : nullptr;
  ui.PointerPressed(receiver ? receiver : element);
  if (!element) return -1;
  Capture c;
  c.id = p.id;
  c.element = element;
  c.receiver = receiver;
  c.press = c.last = p.position;
  captures_.push_back(c);
  Send(receiver, &PointerHandler::PointerDown, Event(c, p.position, {}));
  return static_cast<int>(captures_.size()) - 1;
}

void PointerRouter::Move(Capture& c, Vec2 to) {
  if (to == c.last) return;
  PointerEvent e = Event(c, to, to - c.last);
  c.last = to;
  if (!c.dragging) {
    c.dragging = true;
    Send(c.receiver.get(), &PointerHandler::BeginDrag, e);
  }
  Send(c.receiver.get(), &PointerHandler::Drag, e);
}

void PointerRouter::End(size_t index) {
  // Out of the list first: a handler that asks for the pointer's target
  // sees it ended.
  Capture c = captures_[index];
  captures_.erase(captures_.begin() + static_cast<std::ptrdiff_t>(index));
  PointerEvent e = Event(c, c.last, {});
  if (c.dragging) Send(c.receiver.get(), &PointerHandler::EndDrag, e);
  Send(c.receiver.get(), &PointerHandler::PointerUp, e);
}

int PointerRouter::Find(int id) const {
  for (size_t k = 0; k < captures_.size(); ++k)
    if (captures_[k].id == id) return static_cast<int>(k);
  return -1;
}

// Handlers cannot reach the captures, so an index stays valid across the
// calls of one pointer.
void PointerRouter::Route(const Input& input, UiSystem& ui) {
  for (Capture& c : captures_) c.seen = false;
  const auto& pointers = input.pointers();
  for (size_t i = 0; i < pointers.size(); ++i) {
    const Pointer p = pointers[i];  // a copy: handlers run in between
    int at = Find(p.id);
    if (p.down) {
      if (at >= 0) End(at);  // a press of an id still held here lost its release
      at = Begin(p, ui);
    }
    if (at < 0) continue;
    captures_[at].seen = true;
    Move(captures_[at], p.position);
    if (p.up) End(at);
  }
  for (size_t k = captures_.size(); k-- > 0;)
    if (!captures_[k].seen) End(k);
}

}  // namespace nocta
