#include "app/RunRecorder.h"

#include <filesystem>

#include "engine/Engine.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"

namespace nocta {

namespace {
// The play is over at these; anywhere else a run is under way.
bool RunOver(const std::string& scene) { return scene == "Title" || scene == "Ending"; }
}  // namespace

RunRecorder::RunRecorder(RecordingHeader header, std::string path, bool runOnly)
    : header_(std::move(header)), path_(std::move(path)), runOnly_(runOnly) {
  headerBytes_ = EncodeHeader(header_);
  last_.screen = {header_.screenWidth, header_.screenHeight};
  lastFlush_ = std::chrono::steady_clock::now();
  if (!runOnly_) Open();
}

RunRecorder::~RunRecorder() {
  if (file_.is_open()) Flush();
}

void RunRecorder::Open() {
  file_.open(path_, std::ios::binary | std::ios::trunc);
  if (!file_) {
    Log::Error("cannot write the recording " + path_);
    return;
  }
  file_ << headerBytes_ << frames_;
  bytes_ = headerBytes_.size() + frames_.size();
  Flush();
}

void RunRecorder::Remove() {
  file_.close();
  std::error_code ec;
  std::filesystem::remove(path_, ec);
  if (runOnly_ && written) written();
}

void RunRecorder::Continue(const Recording& played, const Surroundings& now) {
  frames_.clear();
  encoder_ = {};
  for (const RecordedFrame& f : played.frames) encoder_.Add(f, frames_);
  last_ = now;
  // Whatever followed the last whole frame (cut off when the process was
  // killed) goes, so the next frame follows a whole one.
  std::error_code ec;
  std::filesystem::resize_file(path_, played.wholeBytes, ec);
  file_.close();
  if (ec) return Open();
  file_.open(path_, std::ios::binary | std::ios::app);
  bytes_ = played.wholeBytes;
}

void RunRecorder::EndStep(const Input& input, Vec2 screen, NetworkReachability network) {
  InputTape::Diff(before_, input, frame_.during);
  InputTape::Diff(last_, Surroundings{screen, network, last_.paused}, frame_.during);
}

void RunRecorder::BeforeFrame(bool paused) {
  Surroundings now = last_;
  now.paused = paused;
  InputTape::Diff(last_, now, frame_.before);
}

void RunRecorder::EndFrame(float dt, Engine& engine) {
  frame_.dt = dt;
  std::string record;
  encoder_.Add(frame_, record);
  frame_ = {};
  // The frame may have paused or resumed the game itself.
  last_.paused = engine.paused();
  if (runOnly_) frames_ += record;
  if (file_.is_open()) {
    file_ << record;
    bytes_ += record.size();
  }
  if (runOnly_) {
    const std::string& scene = engine.scenes().activeSceneName();
    if (RunOver(scene) && file_.is_open()) {
      Remove();
    } else if (!RunOver(scene) && !file_.is_open()) {
      Open();
    }
  }
  if (file_.is_open() && std::chrono::steady_clock::now() - lastFlush_ >= std::chrono::seconds(1))
    Flush();
}

bool RunRecorder::SaveCopy(const std::string& to) {
  if (!file_.is_open()) return false;
  Flush();
  std::error_code ec;
  std::filesystem::copy_file(path_, to, ec);
  if (ec) Log::Error("cannot copy the recording to " + to + ": " + ec.message());
  return !ec;
}

void RunRecorder::Flush() {
  lastFlush_ = std::chrono::steady_clock::now();
  if (!file_.is_open()) return;
  file_.flush();
  // In the browser this copies the data folder to the page's storage.
  if (runOnly_ && written) written();
}

}  // namespace nocta
