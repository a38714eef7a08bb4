#pragma once
// A clip of keyframed local placement for an object and its descendants,
// with events at times in the clip. Clips are data: JSON files under
// assets/clips/, one clip a file, named by the file's name:
//
//   { "length": 1.5,                               seconds, > 0
//     "loop": true,                                wraps round (a walk cycle);
//                                                  absent: holds its last key
//     "tracks": [ { "path": "Leaf",                child path from the animated
//                                                  object; "" or absent: the
//                                                  object itself
//                   "keys": [ { "time": 0, "position": [x, y, z],
//                               "rotation": [x, y, z] }, ... ] } ],
//     "events": [ { "time": 0.075, "function": "CloseSound" } ] }
//
// Key times are seconds in 0 ... length, strictly increasing within a track;
// a key carries a position, a rotation (Euler degrees) or both. Positions
// interpolate linearly and rotations by slerp along the shorter arc, so
// neighbouring rotation keys must be less than 180 degrees apart. Before a
// track's first key and after its last, the nearest key holds. A channel
// that no key of a track carries is left alone.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Codec.h"
#include "engine/core/Math.h"

namespace nocta {

class AnimClip {
 public:
  struct PositionKey {
    float time;
    Vec3 value;
  };
  struct RotationKey {
    float time;
    Quat value;
  };
  struct Track {
    std::string path;
    std::vector<PositionKey> position;
    std::vector<RotationKey> rotation;
  };
  struct Event {
    float time;
    std::string function;
  };

  // Reads and checks a clip; bad data throws ContentError naming `file` and
  // the field ("file: tracks[0].keys[2].time: ...").
  static std::unique_ptr<AnimClip> Parse(const Json& j, std::string name, const std::string& file);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  // Read by the animator's states; the clip player plays every clip once.
  bool loop() const { return loop_; }
  const std::vector<Track>& tracks() const { return tracks_; }
  // Sorted by time.
  const std::vector<Event>& events() const { return events_; }

  static Vec3 Sample(const std::vector<PositionKey>& keys, float time);
  static Quat Sample(const std::vector<RotationKey>& keys, float time);

 private:
  std::string name_;
  float length_ = 1;
  bool loop_ = false;
  std::vector<Track> tracks_;
  std::vector<Event> events_;
};

// A clip named in a scene or prefab field ("clip": "HunterModel_walk").
struct ClipRef {
  const AnimClip* clip = nullptr;
  explicit operator bool() const { return clip != nullptr; }
};
template <>
struct Codec<ClipRef> {
  static void Read(ClipRef& v, const Json& j, Resolver& r);
  static Json Write(const ClipRef& v) { return v.clip ? Json(v.clip->name()) : Json(); }
};

// The clips under the assets folder, read and checked on first use and kept
// for the rest of the run (a clip never changes while the game runs).
class AnimClips {
 public:
  // The clip `name` of assets/clips/ in `assetsDir`; throws ContentError.
  static const AnimClip& Load(const std::string& assetsDir, std::string_view name);
};

}  // namespace nocta
