/*
 * Gives tests components that count their updates and write their other callbacks to a journal
 * shared by the whole process. Recorder also offers fields, plain operations and coroutines for
 * content and calls to reach by name, and Quiet holds a typed reference to one. RegisterTestTypes
 * names both types to the engine.
 */
#pragma once
// Small components that record what the engine does to them.
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace nocta::test {

// Shared journal of callbacks: "name:Callback".
inline std::vector<std::string>& Journal() {
  // Lives until the process ends and is not emptied between tests, so a test that reads it clears
  // it first.
  static std::vector<std::string> j;
  return j;
}

class Recorder : public Component {
  NOCTA_COMPONENT(Recorder)
 public:
  void Created() override { Note("Created"); }
  void Enabled() override { Note("Enabled"); }
  void Disabled() override { Note("Disabled"); }
  void Started() override {
    Note("Started");
    // Copies the counts as they stand now, so a test can tell whether any update came before the
    // start.
    updatesBeforeStart = updates;
    fixedUpdatesBeforeStart = fixedUpdates;
  }
  void Update() override { ++updates; }
  void FixedUpdate() override {
    ++fixedUpdates;
    fixedDelta = service<Time>().deltaTime;
  }
  void LateUpdate() override { ++lateUpdates; }
  void Destroyed() override { Note("Destroyed"); }
  void Poke(int n) { pokes += n; }
  int Sum(int a, int b) { return a + b; }
  Routine Wait(float s) {
    co_await Seconds(s);
    // Reached only when the wait is over, so this counts finished waits.
    ++waited;
  }
  Routine WaitFrame() {
    co_await NextFrame();
    ++waitedFrames;
  }

  int updates = 0, fixedUpdates = 0, lateUpdates = 0, pokes = 0, waited = 0;
  int waitedFrames = 0;
  // -1 means Started has not run; 0 means it ran before any update.
  int updatesBeforeStart = -1, fixedUpdatesBeforeStart = -1;
  float fixedDelta = 0;  // the frame time a fixed update sees
  float speed = 1;
  std::string label;
  Handle<Object> other;
  std::vector<int> numbers;

 private:
  void Note(const char* what) { Journal().push_back(object().name() + ":" + what); }
};

inline void Recorder::Describe(TypeBuilder<Recorder>& t) {
  t.field("speed", &Recorder::speed)
      .field("label", &Recorder::label)
      .field("other", &Recorder::other)
      .field("numbers", &Recorder::numbers)
      .op("Poke", &Recorder::Poke)
      .op("Sum", &Recorder::Sum)
      .op("Wait", &Recorder::Wait);
}

// A component with no per-frame callbacks: it must cost nothing per frame.
class Quiet : public Component {
  NOCTA_COMPONENT(Quiet)
 public:
  Handle<Recorder> recorder;
};
inline void Quiet::Describe(TypeBuilder<Quiet>& t) { t.field("recorder", &Quiet::recorder); }

inline void RegisterTestTypes() {
  TypeOf<Recorder>();
  TypeOf<Quiet>();
}

}  // namespace nocta::test
