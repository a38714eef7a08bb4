#pragma once
// The player's calls into the rest of the house. The doors and the hunter
// are typed; the phone's buzzer notice and the gimmick manager are built
// later, so those calls are made by name when the component exists and
// declares them, and skipped otherwise. As each class arrives its call here
// becomes a typed one, and the player's code does not change.
#include <string>

namespace nocta {

class AudioSource;
class Object;
class World;

// The hunter walks to `target` (its "walk" command).
void SendHunterTo(Object& target);
// Marks the hunter as lured by the dropped buzzer.
void SetHunterBuzzerLure();
// The hunter's alarm music, looked up afresh on every call (the hunter may
// be gone); null when there is none.
AudioSource* HunterAlarm();
// The phone's buzzer notice.
void StartBuzzerNotice(World& world);
// Solves gimmick `id` through the gimmick manager on `manager`.
void UnlockGimmick(Object* manager, int id);
// The name a door shows in focus (empty without a door component), and
// toggling it open or closed.
std::string DoorNameOf(Object& door);
void ToggleDoor(Object& door);

}  // namespace nocta
