#pragma once
// An engine with a scripted platform for user-interface tests: device
// presses, moves and releases go through the real pointer tracker in frame
// step 1, as the window's would, and a few helpers build canvases.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/PointerTracker.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace nocta::test {

// Writes every pointer callback it gets into `log`, as "down 1 @x,y",
// "begin 1", "drag 1 +dx,dy", "end 1", "up 1 @x,y".
class UiProbe : public Component, public PointerHandler {
  NOCTA_COMPONENT(UiProbe)
 public:
  void PointerDown(const PointerEvent& e) override { Note("down", e, e.position, "@"); }
  void BeginDrag(const PointerEvent& e) override { log.push_back("begin " + Id(e)); }
  void Drag(const PointerEvent& e) override { Note("drag", e, e.delta, "+"); }
  void EndDrag(const PointerEvent& e) override { log.push_back("end " + Id(e)); }
  void PointerUp(const PointerEvent& e) override { Note("up", e, e.position, "@"); }
  void Clicked() { ++clicks; }

  std::vector<std::string> log;
  int clicks = 0;

 private:
  static std::string Id(const PointerEvent& e) { return std::to_string(e.pointerId); }
  static std::string Num(float v) { return std::to_string(static_cast<int>(std::lround(v))); }
  void Note(const char* what, const PointerEvent& e, Vec2 v, const char* sign) {
    log.push_back(std::string(what) + " " + Id(e) + " " + sign + Num(v.x) + "," + Num(v.y));
  }
};

inline void UiProbe::Describe(TypeBuilder<UiProbe>& t) { t.op("Clicked", &UiProbe::Clicked); }

struct UiFixture : ::testing::Test {
  // Runs the queued device events in step 1, then lets the UI route them.
  struct Script : Platform {
    PointerTracker tracker;
    std::vector<std::function<void(Input&)>> next;
    void PollInput(Input& in) override {
      tracker.BeginFrame();
      for (auto& f : next) f(in);
      next.clear();
    }
    void Render() override {}
  };

  static constexpr int64_t kMouse = PointerTracker::kMouse;

  Engine engine;
  Script platform;
  UiSystem& ui = engine.ui();

  UiFixture() { engine.SetPlatform(&platform); }
  ~UiFixture() override { engine.SetPlatform(nullptr); }

  void Frame() { engine.Frame(1.0f / 60); }
  // Device events of the next frame (run it with Frame()).
  void QueueDown(int64_t source, Vec2 at) {
    platform.next.push_back(
        [this, source, at](Input& in) { platform.tracker.Down(in, source, at); });
  }
  void QueueMove(int64_t source, Vec2 at) {
    platform.next.push_back(
        [this, source, at](Input& in) { platform.tracker.Move(in, source, at); });
  }
  void QueueUp(int64_t source, Vec2 at) {
    platform.next.push_back([this, source, at](Input& in) { platform.tracker.Up(in, source, at); });
  }
  void QueueTyping(std::string text) {
    platform.next.push_back([text](Input& in) { in.AddTypedText(text); });
  }
  void QueueKey(std::string key) {
    platform.next.push_back([key](Input& in) {
      in.PressKey(key);
      in.ReleaseKey(key);
    });
  }
  // One frame each.
  void Down(int64_t source, Vec2 at) { QueueDown(source, at), Frame(); }
  void Move(int64_t source, Vec2 at) { QueueMove(source, at), Frame(); }
  void Up(int64_t source, Vec2 at) { QueueUp(source, at), Frame(); }
  void Tap(Vec2 at) { Down(kMouse, at), Up(kMouse, at); }

  Object* NewCanvas(const char* name, int sortOrder = 0) {
    Object* o = engine.world().CreateObject(name);
    o->AddComponent<Canvas>().sortOrder = sortOrder;
    return o;
  }
  // An element with a rectangle; `at` is its anchored offset.
  Object* NewElement(Object* parent, const char* name, Vec2 size, Vec2 at = {},
                     Vec2 anchor = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f}) {
    Object* o = engine.world().CreateObject(name, parent);
    auto& r = o->AddComponent<RectTransform>();
    r.anchorMin = r.anchorMax = anchor;
    r.pivot = pivot;
    r.size = size;
    r.SetAnchoredPosition(at);
    return o;
  }
  // An element with an Image that catches touches.
  Object* NewPanel(Object* parent, const char* name, Vec2 size, Vec2 at = {},
                   Vec2 anchor = {0.5f, 0.5f}) {
    Object* o = NewElement(parent, name, size, at, anchor);
    o->AddComponent<Image>();
    return o;
  }
  Vec2 Center(Object* o) { return ui.ScreenRect(*o).center(); }
};

}  // namespace nocta::test
