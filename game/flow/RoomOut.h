#pragma once
// The start room's volume. Keeps the game master's `roomOut` (the player is
// out of the start room) and, when the player comes back in from outside,
// sends the hunter to the room's front, where the door gate makes it look in
// and give up. The resume's move back into the room sends nobody.
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class RoomOut : public Component {
  NOCTA_COMPONENT(RoomOut)
 public:
  static RoomOut* instance() { return instance_.get(); }

  void Created() override { instance_ = this; }
  void TriggerEnter(Collider& other) override;
  void TriggerLeave(Collider& other) override;

  // Where the hunter is sent: before the start room's door.
  Handle<Object> frontRoom;

 private:
  static inline Handle<RoomOut> instance_;
};

}  // namespace nocta
