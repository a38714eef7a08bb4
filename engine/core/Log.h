#pragma once
// The engine's log. The game may switch it off; `--log` forces it on for
// debugging. Errors of the engine itself (broken content) do not go through
// this log: they always reach standard error.
#include <functional>
#include <string_view>

namespace nocta {

class Log {
 public:
  static void Info(std::string_view message);
  static void Error(std::string_view message);
  static void SetEnabled(bool on) { enabled_ = on; }
  static bool enabled() { return enabled_ || forced_; }
  // Keeps the log on whatever the game asks.
  static void Force(bool on) { forced_ = on; }
  // Sees every message, whether or not the log is on (tests).
  static void SetObserver(std::function<void(std::string_view)> observer) {
    observer_ = std::move(observer);
  }

 private:
  static inline bool enabled_ = true;
  static inline bool forced_ = false;
  static inline std::function<void(std::string_view)> observer_;
};

}  // namespace nocta
