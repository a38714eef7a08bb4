#pragma once
// A platform for stage tests: a finger (touch source 1) and keys, handed to
// the engine in a frame's input step through the real pointer tracker, so
// the user interface routes them as it routes real touches.
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/PointerTracker.h"

namespace nocta::test {

struct ScriptedPlatform : Platform {
  PointerTracker tracker;
  std::vector<std::function<void(Input&)>> next;
  void PollInput(Input& in) override {
    tracker.BeginFrame();
    for (auto& f : next) f(in);
    next.clear();
  }
  void Render() override {}

  // Events of the next frame; positions in screen pixels, y up.
  void Down(Vec2 at) {
    next.push_back([this, at](Input& in) { tracker.Down(in, 1, at); });
  }
  void Move(Vec2 at) {
    next.push_back([this, at](Input& in) { tracker.Move(in, 1, at); });
  }
  void Up(Vec2 at) {
    next.push_back([this, at](Input& in) { tracker.Up(in, 1, at); });
  }
  // Pressed and released within the frame.
  void Key(std::string key) {
    next.push_back([key](Input& in) {
      in.PressKey(key);
      in.ReleaseKey(key);
    });
  }
};

}  // namespace nocta::test
