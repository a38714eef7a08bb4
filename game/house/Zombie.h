#pragma once
// A zombie figure of the house. Given its head (gimmicks 79 and 80) it
// shows the number on its forehead through a show camera while the play
// screen is hidden for 4 s, and comes alive: from then on it wanders
// between the hunter's patrol points, waiting 5 s at each, its head turned
// towards the player. It never chases or harms anyone.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class Animator;
class Camera;
class HeadLookController;
class NavAgent;

class Zombie : public Component {
  NOCTA_COMPONENT(Zombie)
 public:
  enum class ZombieState { Walk = 0, Wait = 1 };

  static constexpr float waitTime = 5;
  // A walk ends this near its point.
  static constexpr float kArrived = 1.5f;

  void CollectZzombieDisp();
  Routine NumberShow_R();
  // Brings the figure to life; once.
  void ZombieON();
  // "walk" or "wait"; any other word is ignored.
  void SetState(const std::string& mode);
  // The patrol picker's last draw becomes the point walked to.
  void SetDistination();
  void Update() override;

  // The number display.
  Handle<Object> zombieHead;  // inactive at start
  Handle<Camera> showCamera;  // its object inactive at start
  Handle<Object> numberG;     // inactive at start
  // The walker; agent and animator are disabled until the figure wakes.
  Handle<NavAgent> agent;
  Handle<Animator> animator;
  Handle<HeadLookController> headLookController;
  ZombieState state = ZombieState::Walk;
  bool onZombie = false;
  Vec3 destination;
  float elapsedTime = 0;
};

}  // namespace nocta

NOCTA_NAMED_ENUM(nocta::Zombie::ZombieState, "Walk", "Wait")
