// What recording a run costs a frame: the input state taken before the
// input step, the changes after it, the frame's record encoded and written
// to the file, for a frame where nothing changes and for one where the
// player walks and looks with the mouse. Bytes a frame are reported too.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/BuildIdentity.h"
#include "app/RunRecorder.h"
#include "engine/Engine.h"

using namespace nocta;

namespace {
void RecordFrames(benchmark::State& state, bool moving) {
  Engine engine;
  RecordingHeader h;
  h.build = BuildIdentity();
  std::string path =
      (std::filesystem::temp_directory_path() / "nocta_recording_bench.rec").string();
  RunRecorder recorder(h, path, false);
  Input& input = engine.input();
  if (moving) input.PressKey("w");
  int64_t frame = 0;
  size_t start = recorder.bytesWritten();
  for (auto _ : state) {
    recorder.BeginStep(input);
    input.BeginFrame();
    if (moving) input.axes().Set("mouse dx", static_cast<float>(frame % 7) - 3);
    recorder.EndStep(input, {1280, 720}, NetworkReachability::ReachableViaLocalAreaNetwork);
    recorder.BeforeFrame(false);
    recorder.EndFrame(1.0f / 60, engine);
    ++frame;
  }
  state.counters["bytes_per_frame"] =
      static_cast<double>(recorder.bytesWritten() - start) / static_cast<double>(frame);
  std::filesystem::remove(path);
}
}  // namespace

static void BM_RecordIdleFrame(benchmark::State& state) { RecordFrames(state, false); }
BENCHMARK(BM_RecordIdleFrame);

static void BM_RecordWalkingFrame(benchmark::State& state) { RecordFrames(state, true); }
BENCHMARK(BM_RecordWalkingFrame);
