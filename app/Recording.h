#pragma once
// A run's recording: what drove the game, one record a frame, in a compact
// binary file of our own. The file is the magic "NOCTAREC", a format
// version byte, the header record, then one record a frame. A record is its
// length (a varint), its bytes and one check byte, so a file cut off
// mid-write (the process killed) or damaged reads up to its last whole
// frame. Numbers are little-endian; floats are stored bit for bit, since a
// replay must see exactly the time steps the run saw. A frame's time step
// is a flag when it repeats the last frame's (every frame headless), and a
// short count of ticks when it is a whole number of them (a window's real
// frame times are kept to ticks for that).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Settings.h"

namespace nocta {

constexpr uint8_t kRecordingVersion = 2;
// The largest recording read: days of play.
constexpr size_t kMaxRecordingBytes = 512u << 20;

// What the run started from, besides its input.
struct RecordingHeader {
  std::string build;  // BuildIdentity() of the build that made it
  uint64_t seed = 0;
  std::string scene;                        // the first scene
  std::string systemLanguage;               // as the platform (or --lang) gave it
  std::string textLanguage;                 // --text-lang, empty for the setting's
  bool captions = false;                    // --captions
  bool debug = false;                       // --debug
  float screenWidth = 0, screenHeight = 0;  // the interface's screen at the start
  Settings settings;                        // as read at the start
};

struct RecordedFrame {
  float dt = 0;
  // Input written between frames (the runner, while the window waits in
  // the background), then in the frame's input step (app/InputTape.h).
  std::string before, during;
};

// A file that is not a recording, or of another version or build.
class RecordingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Recording {
  RecordingHeader header;
  std::vector<RecordedFrame> frames;
  size_t wholeBytes = 0;    // bytes up to the end of the last whole frame
  size_t droppedBytes = 0;  // bytes after it: a frame cut short or damaged

  // Throws RecordingError naming the file: unreadable, not a recording,
  // another format version, a damaged header, or another build (unless
  // `anyBuild`).
  static Recording Read(const std::string& path, bool anyBuild = false);
  static Recording Parse(std::string_view bytes, const std::string& name, bool anyBuild = false);
};

// The step a frame's time is counted in when it is a whole number of them.
constexpr double kFrameTick = 1e-4;
inline float TickTime(uint64_t ticks) { return static_cast<float>(ticks * kFrameTick); }

// The file's start (magic, version, header record).
std::string EncodeHeader(const RecordingHeader& header);

// Frames' records, one after another: a frame's record depends on the one
// before (a repeated time step is a flag).
class FrameEncoder {
 public:
  void Add(const RecordedFrame& frame, std::string& out);

 private:
  float last_ = 0;
  bool first_ = true;
};

// Little-endian bytes, as the recording writes them.
class ByteWriter {
 public:
  explicit ByteWriter(std::string& out) : out_(out) {}
  void U8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
  void Varint(uint64_t v);
  void F32(float v);
  void Str(std::string_view s);

 private:
  std::string& out_;
};

// Reads what ByteWriter wrote; every read is checked against the end, and
// a read past it sets failed() and gives zeros.
class ByteReader {
 public:
  explicit ByteReader(std::string_view in) : in_(in) {}
  uint8_t U8();
  uint64_t Varint();
  float F32();
  std::string Str();
  bool done() const { return at_ >= in_.size(); }
  bool failed() const { return failed_; }
  size_t at() const { return at_; }

 private:
  std::string_view in_;
  size_t at_ = 0;
  bool failed_ = false;
};

}  // namespace nocta
