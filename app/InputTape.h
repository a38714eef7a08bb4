#pragma once
// What reached the game in one input step, as a short list of changes:
// taken around the step in a recorded run (the state before, then the
// changes that take it to the state after), written back in a replay onto
// the same state before, so the game reads the same input. Besides the
// devices' keys, axes, pointers and text, the list carries what the
// machine told the game: the interface's screen size, the network's
// reachability and the pause the runner set between frames, and the
// scripted commands that act on the game without passing through its input
// (a timeline's call, press and text), in the order they ran.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Timeline.h"
#include "engine/core/Input.h"
#include "engine/core/Reachability.h"

namespace nocta {

class Engine;

// The input state a device step can change.
struct InputState {
  Input::KeyMarks held, down;
  std::map<std::string, float, std::less<>> axes;
  std::vector<Pointer> pointers;
  std::string typed, composition;
  std::optional<Vec2> hover;
  bool captured = false;

  static InputState Of(const Input& input);
};

// What the machine told the game; written when it changes.
struct Surroundings {
  Vec2 screen;
  NetworkReachability network = NetworkReachability::ReachableViaLocalAreaNetwork;
  bool paused = false;
};

class InputTape {
 public:
  // Appends the changes from `before` to the input's state now.
  static void Diff(const InputState& before, const Input& now, std::string& ops);
  // Appends the surroundings that differ from `last`, and takes them in.
  static void Diff(Surroundings& last, const Surroundings& now, std::string& ops);
  // Appends a scripted call, press or text command.
  static void Acted(const TimelineCommand& c, std::string& ops);
  // Writes recorded changes onto the input and `surroundings`, and hands
  // the scripted commands to `acted` in their order (for the caller to run
  // after the input is written). A damaged list stops at the damage; false
  // then.
  static bool Apply(std::string_view ops, Input& input, Surroundings& surroundings,
                    std::vector<TimelineCommand>* acted = nullptr);
};

}  // namespace nocta
