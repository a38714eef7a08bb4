#pragma once
// Where a source is in its clip, on engine time. The state is an anchor (an
// engine time and the clip position then) plus the rate and loop flag in
// force since; nothing has to tick it, and a change of rate or loop re-anchors
// at the moment it is seen, so the position stays continuous.
namespace nocta {

class Playhead {
 public:
  // Plays a clip of `length` seconds from its start at engine time `now`.
  void Start(double now, double length, double rate, bool loop);
  void Stop() { playing_ = false; }
  // Brings the state up to `now`, then goes on with `rate` and `loop`. A
  // clip that does not loop stops at its end; one that loops wraps around.
  void Update(double now, double rate, bool loop);

  // As of the last Start or Update.
  bool playing() const { return playing_; }
  // Seconds into the clip (0 when not playing).
  double position() const { return playing_ ? position_ : 0.0; }

 private:
  double length_ = 0;
  double anchorTime_ = 0;
  double anchorPosition_ = 0;
  double position_ = 0;
  double rate_ = 1;
  bool loop_ = false;
  bool playing_ = false;
};

}  // namespace nocta
