#pragma once
// The state that outlives a scene: two run counters, in memory only, and
// the one persistent state holder object that applies the application-wide
// switches when it is first created.
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class SaveManager : public Component {
  NOCTA_COMPONENT(SaveManager)
 public:
  static SaveManager* instance() { return instance_.get(); }

  // Resumes after a capture in the current run (reset at each stage start).
  static inline int CONTINUE_COUNT = 0;
  // The most recent run reached the ending.
  static inline bool CREAR_FLAG = false;

  // A copy arriving with a later scene removes itself at once; the first
  // one survives scene loads.
  void Created() override;

 private:
  static inline Handle<SaveManager> instance_;
};

}  // namespace nocta
