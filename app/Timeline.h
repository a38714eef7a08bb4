#pragma once
// A scripted input timeline for headless and windowed runs, one command a
// line ('#' starts a comment). Times are seconds since the start, unscaled:
// they run on while the game is paused.
//   T axis NAME VALUE         set a virtual axis from engine time T on
//   T call PATH OP [ARGS...]  call a public operation (OP or Component.OP)
//   T press PATH              press the button at PATH
//   T tap X Y                 pointer down and up at X, Y of a 1280x720 screen
//                             (x from the left, y from the top, as in a screenshot)
//   T key NAME                the key goes down in that frame
//   T text PATH TEXT...       set an input field's text (rest of the line)
// A word in double quotes may hold spaces ("pad leftx"); \" and \\ inside
// are a quote and a backslash. Pressing a hidden, disabled or
// non-interactable button is an error, as a script pressing what a player
// could not is broken.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Codec.h"

namespace nocta {

class Engine;

// The largest timeline file read.
constexpr size_t kMaxTimelineBytes = 8u << 20;

// A line that cannot be parsed or run; the runner exits with code 2.
class TimelineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TimelineCommand {
  enum Kind { Axis, Call, Press, Tap, Key, Text };
  double time = 0;
  int line = 0;
  Kind kind = Axis;
  std::string path;        // object path, or axis / key name
  std::string operation;   // Call
  std::vector<Json> args;  // Call
  float a = 0, b = 0;      // Axis value, Tap position
  std::string text;        // Text
};

class Timeline {
 public:
  // Throws TimelineError naming the file and line.
  static Timeline Parse(const std::string& text, const std::string& file);
  static Timeline Load(const std::string& file);

  // Runs every command due by engine time `now` (in file order for equal
  // times). Called in the input step of each frame. The commands that act
  // on the game without passing through its input (call, press, text) are
  // handed to `acted` as they run, so a recording can keep them.
  void RunDue(Engine& engine, double now,
              const std::function<void(const TimelineCommand&)>& acted = nullptr);
  // Runs a call, press or text command; `where` names it in errors.
  static void Act(Engine& engine, const TimelineCommand& c, const std::string& where);
  static bool Acts(TimelineCommand::Kind k) {
    return k == TimelineCommand::Call || k == TimelineCommand::Press || k == TimelineCommand::Text;
  }
  // Releases what the previous frame pressed (taps, keys).
  void ReleasePending(Engine& engine);
  bool finished() const { return next_ >= commands_.size(); }
  const std::vector<TimelineCommand>& commands() const { return commands_; }

 private:
  void Run(Engine& engine, const TimelineCommand& c);
  std::string file_;
  std::vector<TimelineCommand> commands_;
  size_t next_ = 0;
  std::vector<std::string> keysToRelease_;
  bool releaseTap_ = false;
};

}  // namespace nocta
