#pragma once
// The player's calls into the rest of the house: the doors, the hunter, the
// phone and the gimmick manager, kept here so the player's code does not
// reach into each of them.
#include <string>

namespace nocta {

class AudioSource;
class Component;
class Object;

// The hunter walks to `target` (its "walk" command).
void SendHunterTo(Object& target);
// Marks the hunter as lured by the dropped buzzer.
void SetHunterBuzzerLure();
// The hunter's alarm music, looked up afresh on every call (the hunter may
// be gone); null when there is none.
AudioSource* HunterAlarm();
// The phone's buzzer notice, a routine of `owner` (it ends with owner's
// object), or of the notification controller when owner is null.
void StartBuzzerNotice(Component* owner);
// Solves gimmick `id` through the gimmick manager on `manager`.
void UnlockGimmick(Object* manager, int id);
// The name a door shows in focus (empty without a door component), and
// toggling it open or closed.
std::string DoorNameOf(Object& door);
void ToggleDoor(Object& door);

}  // namespace nocta
