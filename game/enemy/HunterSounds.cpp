/*
 * Turns the hunter's state and its agent's speed into footsteps and a chase drone, and muffles
 * both behind walls. The hunter and agent are looked up once on this component's own object. Each
 * frame settles the drone first, then counts time towards the next footstep, and eases the
 * muffling last, so that it goes by what is playing after those changes.
 */
#include "game/enemy/HunterSounds.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Content.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Physics.h"
#include "game/enemy/EnemyMove.h"
#include "game/flow/GameMaster.h"

namespace nocta {

void HunterSounds::Describe(TypeBuilder<HunterSounds>& t) {
  t.field("steps", &HunterSounds::steps).field("drone", &HunterSounds::drone);
}

void HunterSounds::Created() {
  hunter_ = object().GetComponent<EnemyMove>();
  agent_ = object().GetComponent<NavAgent>();
  // Walls and doors stand between rooms; furniture does not muffle.
  for (const char* layer : {"Wall", "Door"})
    if (int n = Content::LayerNumber(layer); n >= 0) walls_ |= LayerBit(n);
}

void HunterSounds::Update() {
  EnemyMove* h = hunter_.get();
  GameMaster* gm = GameMaster::instance();
  // A capture halts the hunter: its sounds stop with it (the capture has
  // its own).
  const bool halted = gm && gm->fin;
  const bool chasing = h && !halted && h->GetState() == EnemyState::Chase;
  const float dt = service<Time>().deltaTime;
  if (AudioSource* d = drone.get()) {
    if (chasing && !d->isPlaying()) d->Play();
    if (!chasing && d->isPlaying()) d->Stop();
  }
  if (!halted) Step(dt, chasing);
  Muffle(dt);
}

void HunterSounds::Step(float dt, bool chasing) {
  AudioSource* s = steps.get();
  NavAgent* a = agent_.get();
  const bool moving = a && a->isActiveAndEnabled() && a->velocity().Length() > kMovingSpeed;
  const float every = chasing ? kRunStep : kWalkStep;
  if (!s || !moving) {
    sinceStep_ = every;  // the first step lands as it sets off
    return;
  }
  sinceStep_ += dt;
  if (sinceStep_ < every) return;
  // The remainder carries over, so the pace does not drift with frame length. The cap keeps a
  // backlog of one step at most: after a 2 s frame while walking, 0.62 is kept and one more step
  // follows, not a burst.
  sinceStep_ = std::min(sinceStep_ - every, every);
  s->Play();
}

void HunterSounds::Muffle(float dt) {
  Audio& audio = service<Audio>();
  AudioSource* s = steps.get();
  AudioSource* d = drone.get();
  const bool heard = (s && s->isPlaying()) || (d && d->isPlaying());
  // While neither source plays, the check timer and both occlusion values stay as they were.
  if (!audio.hasDevice() || !heard) return;
  sinceCheck_ += dt;
  if (sinceCheck_ >= kCheckEvery) {
    sinceCheck_ = 0;
    muffled_ = 0;
    if (AudioListener* l = audio.listener()) {
      // From the hunter's chest to the listener's ear.
      Vec3 from = transform().position() + Vec3{0, 1.5f, 0};
      if (service<Physics>().Linecast(from, l->transform().position(), walls_)) muffled_ = 1;
    }
  }
  for (AudioSource* x : {s, d}) {
    if (!x) continue;
    // At 0.02 s a frame this is 0.12, so going from clear to fully muffled takes nine frames.
    float step = kMuffleRate * dt;
    x->occlusion += std::clamp(muffled_ - x->occlusion, -step, step);
  }
}

}  // namespace nocta
