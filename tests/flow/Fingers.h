#pragma once
// Touches (and keys) handed to the engine in each frame's input step, so
// that the user interface routes them as it routes real ones.
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Object.h"

namespace nocta::test {

class Fingers : public Platform {
 public:
  void PollInput(Input& input) override {
    auto& pointers = input.mutablePointers();
    for (auto& [id, at] : down_) pointers.push_back({id, at, {}, true, false, true});
    for (int id : up_)
      for (auto& p : pointers)
        if (p.id == id) p.up = true, p.held = false;
    down_.clear();
    up_.clear();
    for (auto& k : keys_) input.PressKey(k), input.ReleaseKey(k);
    for (auto& k : held_) input.PressKey(k);
    for (auto& k : released_) input.ReleaseKey(k);
    keys_.clear();
    held_.clear();
    released_.clear();
  }
  void Render() override {}
  void Down(int id, Vec2 at) { down_.emplace_back(id, at); }
  // A key pressed and released in the next frame; a key pressed in the next
  // frame and held until released.
  void Key(std::string key) { keys_.push_back(std::move(key)); }
  void Hold(std::string key) { held_.push_back(std::move(key)); }
  void Release(std::string key) { released_.push_back(std::move(key)); }
  void Up(int id) { up_.push_back(id); }
  // A short tap at `at` (screen pixels, y up): down in one frame, up in the
  // next.
  void Tap(Engine& engine, Vec2 at) {
    Down(1, at);
    engine.Frame(1.0f / 60);
    Up(1);
    engine.Frame(1.0f / 60);
  }
  void Tap(Engine& engine, Object& o) {
    Vec3 p = o.transform().position();
    Tap(engine, {p.x, p.y});
  }

 private:
  std::vector<std::pair<int, Vec2>> down_;
  std::vector<int> up_;
  std::vector<std::string> keys_, held_, released_;
};

}  // namespace nocta::test
