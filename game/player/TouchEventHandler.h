#pragma once
// The touch event source of a screen area: turns the pointer callbacks of
// the touches that start on the area into press, drag and pinch events.
// One per play screen, reached through Instance().
//
// Drag and pinch: one finger moving drags; as soon as two fingers move the
// drag ends and a pinch begins; when the pinch is down to one finger again,
// that finger's next moves begin a fresh drag.
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/PointerHandler.h"
#include "game/flow/SingletonComponent.h"

namespace nocta {

class TouchEventHandler : public SingletonComponent<TouchEventHandler>, public PointerHandler {
  NOCTA_COMPONENT(TouchEventHandler)
 public:
  // A list of handlers. Raising it calls the handlers subscribed when the
  // raise began, so a handler may subscribe or unsubscribe others.
  template <class... A>
  class Event {
   public:
    using Handler = std::function<void(A...)>;
    // The returned token unsubscribes.
    int Subscribe(Handler h) {
      handlers_.emplace_back(++lastToken_, std::move(h));
      return lastToken_;
    }
    void Unsubscribe(int token) {
      std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
    }
    void Raise(A... args) const {
      auto handlers = handlers_;
      for (auto& h : handlers) h.second(args...);
    }
    size_t count() const { return handlers_.size(); }

   private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastToken_ = 0;
  };

  bool IsPressing() const { return _isPressing; }
  bool IsDragging() const { return _isDragging; }
  bool IsPinching() const { return _isPinching; }
  // Screen position of the pointer whose callback is being handled (the
  // last one handled, between callbacks). Listeners read it for where the
  // finger is: another finger elsewhere on the screen does not move it.
  Vec2 pointerPosition() const { return pointer_; }

  void PointerDown(const PointerEvent& e) override;
  void PointerUp(const PointerEvent& e) override;
  void BeginDrag(const PointerEvent& e) override;
  void Drag(const PointerEvent& e) override;
  void EndDrag(const PointerEvent& e) override;

  // true on pointer down, false on pointer up.
  Event<bool> onPress;
  Event<> onBeginPress;
  Event<> onEndPress;
  Event<> onBeginDrag;
  // The pointer's movement since its previous event, pixels.
  Event<Vec2> onDrag;
  // Right after each onDrag: the movement of the point under the finger on
  // the screen-space interface plane (pixels, z = 0).
  Event<Vec3> onDragIn3D;
  Event<> onEndDrag;
  Event<> onBeginPinch;
  // Change of the distance between the fingers since the previous pinch
  // step, pixels; positive when they move apart.
  Event<float> onPinch;
  Event<> onEndPinch;

 private:
  void StartDrag(const PointerEvent& e);
  void PinchStep();
  static Vec3 WorldPoint(Vec2 screen) { return {screen.x, screen.y, 0}; }

  bool _isPressing = false;
  bool _isDragging = false;
  bool _isPinching = false;
  Vec3 _beforeTapWorldPoint;
  float _beforeDistanceOfPinch = 0;
  // The pointers currently dragging, with their latest event.
  std::map<int, PointerEvent> _draggingDataDict;
  // The pointers down on this area.
  std::set<int> pressed_;
  Vec2 pointer_;
};

}  // namespace nocta
