#pragma once
// The hunter: waits, walks to patrol points or lures, looks into the start
// room from its door, chases the player it has seen and captures them. The
// vision volume and the door gates decide when it changes its plan
// (SetState); this component keeps the state, moves the agent, runs the
// capture and the alarm (phone notifications every 241 frames while the
// player is known to be out of the start room), and shows the extra heads
// of the security level.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "game/enemy/EnemyState.h"

namespace nocta {

class Animator;
class AudioSource;
class NavAgent;

class EnemyMove : public Component {
  NOCTA_COMPONENT(EnemyMove)
 public:
  // The live hunter (the newest one created).
  static EnemyMove* instance() { return instance_.get(); }

  // Seconds that Wait and View last.
  static constexpr float waitTime = 5;
  // The capture reach, and the distance at which a walk (or a chase that
  // could not capture) ends.
  static constexpr float kCatchDistance = 2.0f;
  static constexpr float kArriveDistance = 1.5f;
  // Frames between repeated notifications while the alarm is on.
  static constexpr int kPushFrames = 241;

  // "walk", "wait", "view", "chase" or "attack"; any other word does
  // nothing. The current state is not checked: callers decide.
  void SetState(std::string mode, Object* obj);
  // Places the hunter at once where `trf` stands, turned as it is.
  void SetEposition(Object* trf);
  // Security-level heads: 0, 1, 2 show the first one, two, three; 3 hides
  // them all; anything else does nothing.
  void HeadSet(int i);
  void SetDistination();
  void ChasePlayer(Vec3 position);
  EnemyState GetState() const { return state; }
  bool CheckPushState() const { return pushMesage; }
  void PlayMurder(bool b);

  void Created() override;
  void Started() override;
  void Update() override;

  Vec3 destination;
  EnemyState state = EnemyState::Walk;
  Handle<Object> playerTransform;
  // The alarm music.
  Handle<AudioSource> audiosoursMurder;
  float elapsedTime = 0;
  // When the prefab leaves them unset: the agent on the hunter's object,
  // the first animator at or under it (its model's).
  Handle<NavAgent> agent;
  Handle<Animator> animator;
  bool pushMesage = false;
  int pushspan = 0;
  // Sent by a buzzer lure; the start-room gate lets such a chase pass.
  bool BunnyBuser = false;
  std::vector<Handle<Object>> head;
  // The mask: at a capture the player's zoomed view looks up into it. Left
  // unset, the view looks level at the hunter.
  Handle<Object> face;

 private:
  void _SetFinish();
  Routine _CallGameOver();
  Routine SetDelayWalk();
  Routine KeepStabPose();
  void _CallBlood();
  // The point the captured player's view turns to: straight above the
  // hunter's feet at the height of its face.
  Vec3 CapturePoint() const;
  void MoveStep();
  void Trigger(const char* name);
  // Whether anything on "Wall" or "Floor" crosses the line between the two
  // points raised by one unit.
  bool LineBlocked(Vec3 from, Vec3 to) const;

  int wallLayer_ = -1, floorLayer_ = -1;
  // A capture has begun: the model holds its stab until the hunter goes.
  bool striking_ = false;
  static inline Handle<EnemyMove> instance_;
};

}  // namespace nocta
