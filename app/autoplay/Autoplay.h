#pragma once
// `--autoplay`: a bot that plays a run from the stage to the ending through
// the player's own controls (BotHands). Each frame it looks at the house as
// a player would see it (where things are, what the screen shows, what is
// carried) and picks the next thing to do, so a capture or a lost item only
// changes what comes next.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/autoplay/BotHands.h"
#include "app/autoplay/BotRoute.h"
#include "engine/core/Handle.h"

namespace nocta {

class Engine;
class EnemyMove;
class Object;

class Autoplay {
 public:
  Autoplay(Engine& engine, uint64_t seed);

  // One frame of play, in the frame's input step.
  void Frame(float dt);

  bool finished() const { return finished_; }
  bool escaped() const { return escaped_; }
  int continues() const;
  double playSeconds() const { return playSeconds_; }
  // Of those, the seconds spent in the start room waiting for the hunter to
  // go away from its door.
  double waitedSeconds() const { return waitedSeconds_; }
  // What the bot is doing (for a watcher and for failures).
  const std::string& doing() const { return doing_; }
  // The line printed at the end of the run.
  std::string ResultLine(uint64_t seed) const;

 private:
  void PlayStage(float dt);
  bool HandleCapture();
  // Keeps away from the hunter: waits in the start room while it stands at
  // the door, runs from it when it comes close or chases.
  bool AvoidHunter(float dt);
  Vec3 PickRefuge(Vec3 hunter, Vec3 feet) const;
  bool InHuntersSight(const EnemyMove& hunter, Vec3 feet) const;
  void FetchADiary(float dt);
  void DropWhereStanding();
  void OpenTheSafe(float dt);
  void AskTheRabbit(float dt);
  void LeaveByTheFrontDoor(float dt);
  void WatchTheEnding();
  void StartFromTheTitle();
  bool ReadIntro();
  bool TapFirstButtonUnder(const char* path);
  // Walks to `thing`, looks at it and taps `button` once it is shown for
  // it; true in the frame of the tap.
  bool UseThing(Object& thing, const char* button, float dt, float reach = 1.1f);
  Object* NearestDiary() const;
  // Whether the player can get to `p`: not behind an obstacle still standing.
  bool Reachable(Vec3 p) const;
  Handle<Object> target_;  // the thing being fetched, kept until taken or gone
  float onTarget_ = 0;     // seconds spent on it
  std::vector<Handle<Object>> givenUp_;
  Object* Carried() const;

  Engine& engine_;
  BotHands hands_;
  BotRoute route_;
  std::mt19937 rng_;
  bool finished_ = false, escaped_ = false;
  double playSeconds_ = 0, waitedSeconds_ = 0;
  float wait_ = 0;
  std::string doing_;
  std::string code_;  // the safe's code, once read
  float fleeFor_ = 0, replanFlee_ = 0;
  bool leaving_ = false;  // on the way out of the start room
  int videoTries_ = 0;    // taps on the video offer that brought no video
  Vec3 fleeTo_;
};

}  // namespace nocta
