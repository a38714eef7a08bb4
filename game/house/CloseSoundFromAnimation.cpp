#include "game/house/CloseSoundFromAnimation.h"

#include "game/house/MyDoor.h"

namespace nocta {

void CloseSoundFromAnimation::Describe(TypeBuilder<CloseSoundFromAnimation>& t) {
  t.field("mydoor", &CloseSoundFromAnimation::mydoor)
      .op("CloseSound", &CloseSoundFromAnimation::CloseSound);
}

void CloseSoundFromAnimation::CloseSound() {
  if (MyDoor* d = mydoor.get()) d->_CloseSound();
}

}  // namespace nocta
