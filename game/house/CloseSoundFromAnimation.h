#pragma once
// Sits on the object that carries a door's clip player and hands the clip's
// "CloseSound" event to the door, so the closing sound plays at the moment
// of the swing that the clip's author chose.
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class MyDoor;

class CloseSoundFromAnimation : public Component {
  NOCTA_COMPONENT(CloseSoundFromAnimation)
 public:
  void CloseSound();

  Handle<MyDoor> mydoor;
};

}  // namespace nocta
