#include "engine/audio/Playhead.h"

#include <cmath>

namespace nocta {

void Playhead::Start(double now, double length, double rate, bool loop) {
  length_ = length;
  anchorTime_ = now;
  anchorPosition_ = 0;
  position_ = 0;
  rate_ = rate;
  loop_ = loop;
  playing_ = length > 0;
}

void Playhead::Update(double now, double rate, bool loop) {
  if (!playing_) return;
  double elapsed = now > anchorTime_ ? now - anchorTime_ : 0.0;
  double pos = anchorPosition_ + elapsed * rate_;
  if (loop_) {
    pos = std::fmod(pos, length_);
  } else if (pos >= length_) {
    playing_ = false;
    position_ = 0;
    return;
  }
  position_ = pos;
  // Re-anchoring only on a change keeps a long loop free of accumulated
  // rounding: the position is one multiply from the anchor.
  if (rate != rate_ || loop != loop_) {
    anchorTime_ = now;
    anchorPosition_ = pos;
    rate_ = rate;
    loop_ = loop;
  }
}

}  // namespace nocta
