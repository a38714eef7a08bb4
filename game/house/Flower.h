#pragma once
// The flower box: its action button completes the arrangement, and a show
// camera brings out the number hidden in it while the play screen's
// controls are hidden for 4 s.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class Camera;
class Canvas;

class Flower : public Component {
  NOCTA_COMPONENT(Flower)
 public:
  void CollectFlowerDisp();
  Routine NumberShow_R();

  // The loose flowers; the parent of entry 2 is the group hidden.
  std::vector<Handle<Object>> flowerset;
  Handle<Object> flowerComp;  // the completed arrangement, inactive at start
  Handle<Camera> showCamera;  // its object inactive at start
  Handle<Object> numberR;     // the number revealed, inactive at start
  // Entries 0 and 1 are hidden during the show and shown again after it,
  // even if a capture came in between.
  std::vector<Handle<Canvas>> canvasG;

 private:
  void SetCanvases(bool on);
};

}  // namespace nocta
