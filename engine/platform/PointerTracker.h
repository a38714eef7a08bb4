#pragma once
// Turns device presses, moves and releases into the frame's pointers:
// the mouse is pointer 0, each touch gets the lowest free id from 1 up
// and keeps it until it ends. An id is free again only in the frame after
// its pointer went up, so the pointer that ended is still readable (with
// its `up` mark) during the frame it ended in; the mouse alone may show
// two pointers 0 in the frame of a release and a new press. Positions are
// the caller's: pixels of a y-up screen.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Input.h"

namespace nocta {

class PointerTracker {
 public:
  static constexpr int64_t kMouse = -1;  // the source key of the mouse

  // After Input::BeginFrame, before this frame's events.
  void BeginFrame();
  // `source` is kMouse or a device's touch id (any number but kMouse).
  void Down(Input& input, int64_t source, Vec2 position);
  void Move(Input& input, int64_t source, Vec2 position);
  void Up(Input& input, int64_t source, Vec2 position);
  // Ends every pointer (focus went elsewhere: the releases will not come).
  void CancelAll(Input& input);
  // The pointer id of a source that is down, or -1.
  int IdOf(int64_t source) const;

 private:
  Pointer* Find(Input& input, int id);
  int FreeId() const;

  std::map<int64_t, int> active_;  // source → pointer id
  std::vector<int> ending_;        // ids that went up this frame
};

}  // namespace nocta
