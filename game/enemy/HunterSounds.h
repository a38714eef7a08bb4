#pragma once
// What the player hears of the hunter: a footstep at its walking pace while
// it moves and a faster one while it chases, from where it stands, and a low
// drone through the chase. Walls and doors between it and the listener
// muffle both (worked out only while a sound device plays them: headless
// runs keep the playback state and nothing else).
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class AudioSource;
class EnemyMove;
class NavAgent;

class HunterSounds : public Component {
  NOCTA_COMPONENT(HunterSounds)
 public:
  // Seconds between steps walking and chasing.
  static constexpr float kWalkStep = 0.62f, kRunStep = 0.36f;
  // Slower than this (metres a second) it stands: no steps.
  static constexpr float kMovingSpeed = 0.3f;
  // Seconds between wall checks, and how fast the muffling follows one
  // (per second), so that passing a doorway does not click.
  static constexpr float kCheckEvery = 0.1f, kMuffleRate = 6;

  void Created() override;
  void Update() override;

  Handle<AudioSource> steps;
  Handle<AudioSource> drone;

 private:
  void Step(float dt, bool chasing);
  void Muffle(float dt);

  Handle<EnemyMove> hunter_;
  Handle<NavAgent> agent_;
  float sinceStep_ = 0;
  float sinceCheck_ = kCheckEvery;
  float muffled_ = 0;  // the wall check's answer, 0 or 1
  uint32_t walls_ = 0;
};

}  // namespace nocta
