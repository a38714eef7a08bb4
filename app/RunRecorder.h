#pragma once
// Records a run as it is played: each frame's time step and the input that
// reached the game (app/InputTape.h), appended to the file and flushed at
// least once a second, never rewritten whole.
//
// A file named on the command line keeps the whole process's play. The
// data folder's run recording holds a run in progress only: it appears when
// the play leaves the title, and goes when the play reaches the ending or
// the title again. Since a run is replayed from the start of the process,
// the frames before it are kept in memory and written first.
#include <chrono>
#include <fstream>
#include <functional>
#include <string>

#include "app/InputTape.h"
#include "app/Recording.h"

namespace nocta {

class Engine;

class RunRecorder {
 public:
  // Called after each write of a run-only recording into the data folder
  // (in the browser, the page then copies the folder to its storage).
  std::function<void()> written;
  // `runOnly`: the data folder's run recording (see above).
  RunRecorder(RecordingHeader header, std::string path, bool runOnly);
  ~RunRecorder();
  RunRecorder(const RunRecorder&) = delete;

  // Goes on from a recording played back up to its end: the file keeps its
  // whole frames and this run's frames follow.
  void Continue(const Recording& played, const Surroundings& now);

  // Around the frame's input step, and around input read between frames.
  void BeginStep(const Input& input) { before_ = InputState::Of(input); }
  void EndStep(const Input& input, Vec2 screen, NetworkReachability network);
  // A scripted command that acted on the game in the frame's input step.
  void Acted(const TimelineCommand& c) { InputTape::Acted(c, frame_.during); }
  void BeginBetween(const Input& input) { between_ = InputState::Of(input); }
  void EndBetween(const Input& input) { InputTape::Diff(between_, input, frame_.before); }
  // The runner's pause, just before the engine's frame.
  void BeforeFrame(bool paused);
  // After the engine's frame: writes the frame's record.
  void EndFrame(float dt, Engine& engine);

  const std::string& path() const { return path_; }
  bool fileOpen() const { return file_.is_open(); }
  size_t bytesWritten() const { return bytes_; }
  // Writes what is buffered now.
  void Flush();
  // Writes the recording so far, every whole frame of it, to a new file at
  // `to` (a run-only recording only while its run is under way); false,
  // with a logged line, when there is none or it cannot be written.
  bool SaveCopy(const std::string& to);

 private:
  void Open();
  void Remove();

  RecordingHeader header_;
  std::string path_;
  bool runOnly_;
  std::string headerBytes_, frames_;  // frames_ only for a run-only file
  std::ofstream file_;
  size_t bytes_ = 0;
  InputState before_, between_;
  Surroundings last_;
  RecordedFrame frame_;
  FrameEncoder encoder_;
  std::chrono::steady_clock::time_point lastFlush_;
};

}  // namespace nocta
