#pragma once
// A bookshelf that moves aside once its book is put back, showing the
// number behind it. The play screen is hidden for the 3.1 s of the show.
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class BookShelf : public Component {
  NOCTA_COMPONENT(BookShelf)
 public:
  // Targets in the shelf's parent frame (the house's root), not offsets.
  static constexpr float kSlideZ = 17.8f, kSlideX = -11.1f, kSwingYaw = 90;
  static constexpr float kSlideSeconds = 2, kSwingSeconds = 1, kShowSeconds = 2.1f;

  void CollectBookDisp();
  Routine MoveShelfShow();

  Handle<Object> bookG;  // the books standing in the shelf, inactive at start
  Handle<Object> GimickShelf;
  // 0 slides the shelf along local z; 1 swings it to yaw 90 and slides it
  // along local x; anything else leaves it where it is.
  int custum = 0;

 private:
  void MoveShelf();
};

}  // namespace nocta
