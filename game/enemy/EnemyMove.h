#pragma once
// The hunter's state machine. The hunter's behaviour comes with the enemy's parts; for now the
// component marks the hunter object in its instance slot, which is how the game master finds the
// hunter to remove on a resume.
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class EnemyMove : public Component {
  NOCTA_COMPONENT(EnemyMove)
 public:
  // The live hunter (the newest one created).
  static EnemyMove* instance() { return instance_.get(); }
  void Created() override { instance_ = this; }

 private:
  static inline Handle<EnemyMove> instance_;
};

}  // namespace nocta
