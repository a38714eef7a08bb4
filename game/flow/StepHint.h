#pragma once
// The pause menu's hint: names the player's next step towards the way out,
// read from the run's state in the components that own it (the collection
// shelf, the rabbit, the safe's key and the front door in the gimmick
// manager, the player's hand). Two levels: the first ask about a step gives
// a nudge, every later ask about the same step the plain step; a new step
// starts again at the nudge.
//
// The chain it follows: find a diary, put it on the collection shelf, ask
// the rabbit for the code, type it into the safe, take the key, open the
// front door, walk out. Once the rabbit's farewell has begun the code must
// be read from the number displays instead.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class Bunny;
class GimicManager;
class PlayerItems;
class Shelf;

class StepHint : public Component {
  NOCTA_COMPONENT(StepHint)
 public:
  enum class Step {
    kFindDiary,
    kPlaceDiary,
    kTalkToRabbit,
    kFindCode,  // the rabbit sent away: the displays' digits
    kOpenSafe,
    kTakeKey,
    kOpenDoor,
    kGoOut,
  };

  Step Current() const;
  // The hint for one ask: the nudge or the plain step of the current step.
  std::string Ask();
  // 1 after the first ask about the current step, 2 after a later one.
  int level() const { return level_; }

  std::string Nudge(Step s) const;
  std::string Plain(Step s) const;

  Handle<Shelf> shelf;
  Handle<Bunny> bunny;
  Handle<GimicManager> gimics;
  Handle<PlayerItems> items;

 private:
  bool Carries(Object* o) const;
  bool CarriesDiary() const;
  Step asked_ = Step::kFindDiary;
  int level_ = 0;
};

}  // namespace nocta
