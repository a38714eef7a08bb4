#include "app/TapePlayer.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"

namespace nocta {

TapePlayer::TapePlayer(Recording recording) : rec_(std::move(recording)) {
  s_.screen = {rec_.header.screenWidth, rec_.header.screenHeight};
}

void TapePlayer::Prepare(Engine& engine) const { engine.ui().SetScreenSize(s_.screen); }

float TapePlayer::Before(Engine& engine) {
  const RecordedFrame& f = rec_.frames[next_];
  if (!InputTape::Apply(f.before, engine.input(), s_))
    Log::Error("recording: damaged input before frame " + std::to_string(next_));
  engine.SetPaused(s_.paused);
  return f.dt;
}

void TapePlayer::During(Engine& engine) {
  if (finished()) return;
  acted_.clear();
  if (!InputTape::Apply(rec_.frames[next_].during, engine.input(), s_, &acted_))
    Log::Error("recording: damaged input in frame " + std::to_string(next_));
  // The scripted commands the recorded run ran in its input step; one that
  // cannot run now means the replay has left the recorded run.
  for (const TimelineCommand& c : acted_)
    Timeline::Act(engine, c, "recording, frame " + std::to_string(next_));
  engine.ui().SetScreenSize(s_.screen);
  engine.scriptedNetwork().state = s_.network;
}

void TapePlayer::After(Engine& engine) {
  s_.paused = engine.paused();
  ++next_;
}

}  // namespace nocta
