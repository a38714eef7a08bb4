#include "game/player/TouchEventHandler.h"

namespace nocta {

void TouchEventHandler::Describe(TypeBuilder<TouchEventHandler>& t) {
  t.op("IsPressing", &TouchEventHandler::IsPressing)
      .op("IsDragging", &TouchEventHandler::IsDragging)
      .op("IsPinching", &TouchEventHandler::IsPinching);
}

void TouchEventHandler::PointerDown(const PointerEvent& e) {
  pointer_ = e.position;
  pressed_.insert(e.pointerId);
  _isPressing = true;
  onBeginPress.Raise();
  onPress.Raise(true);
}

void TouchEventHandler::PointerUp(const PointerEvent& e) {
  pointer_ = e.position;
  pressed_.erase(e.pointerId);
  _isPressing = false;
  onEndPress.Raise();
  onPress.Raise(false);
  // The lifted finger may still be listed until its drag ends; it does not
  // count towards the pinch either way.
  size_t others = _draggingDataDict.size() - _draggingDataDict.count(e.pointerId);
  if (_isPinching && others <= 1) {
    _isPinching = false;
    onEndPinch.Raise();
  }
}

void TouchEventHandler::BeginDrag(const PointerEvent& e) {
  pointer_ = e.position;
  StartDrag(e);
}

void TouchEventHandler::StartDrag(const PointerEvent& e) {
  if (!_isDragging) _beforeTapWorldPoint = WorldPoint(e.position);
  _isDragging = true;
  onBeginDrag.Raise();
  _draggingDataDict[e.pointerId] = e;
}

void TouchEventHandler::Drag(const PointerEvent& e) {
  pointer_ = e.position;
  if (!_isDragging) {
    StartDrag(e);
    return;
  }
  _draggingDataDict[e.pointerId] = e;
  if (_draggingDataDict.size() >= 2) {
    _isDragging = false;
    onEndDrag.Raise();
    PinchStep();
    return;
  }
  // A second finger resting on the area (not moving) still makes this no
  // single-finger drag. Fingers elsewhere on the screen (the movement
  // stick's thumb) do not count.
  if (pressed_.size() > 1) return;
  if (_isPinching) {
    _isPinching = false;
    _isDragging = false;
    onEndPinch.Raise();
    StartDrag(e);
  }
  onDrag.Raise(e.delta);
  Vec3 world = WorldPoint(e.position);
  onDragIn3D.Raise(world - _beforeTapWorldPoint);
  _beforeTapWorldPoint = world;
}

void TouchEventHandler::EndDrag(const PointerEvent& e) {
  pointer_ = e.position;
  _isDragging = false;
  onEndDrag.Raise();
  _draggingDataDict.erase(e.pointerId);
}

void TouchEventHandler::PinchStep() {
  auto first = _draggingDataDict.begin();
  auto second = std::next(first);
  float d = (first->second.position - second->second.position).Length();
  if (!_isPinching) {
    _isPinching = true;
    _beforeDistanceOfPinch = d;
    onBeginPinch.Raise();
    return;
  }
  onPinch.Raise(d - _beforeDistanceOfPinch);
  _beforeDistanceOfPinch = d;
}

}  // namespace nocta
