#pragma once
// The bot's walk over the house: a path over the navigation mesh to a
// goal, followed corner by corner with the movement stick, with the two
// pieces the mesh leaves out (the start room, which the hunter never
// enters, and the front doorway) walked as straight lines. Closed doors in
// the way are opened with the door button as a player would.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace nocta {

class BotHands;
class Engine;
class MyDoor;
class NavMesh;
class Scene;

// Distance between two points on the ground (their heights left out).
float FlatDistance(Vec3 a, Vec3 b);

class BotRoute {
 public:
  BotRoute(Engine& engine, BotHands& hands) : engine_(engine), hands_(hands) {}

  // Walks towards `goal` this frame; true once the feet are within
  // `within` of it (measured on the ground). A goal that moved more than a
  // little since the last call gets a new path.
  bool WalkTo(Vec3 goal, float within, float dt);
  // Forgets the path (after a capture puts the player back at the start).
  void Reset();
  // Seconds without progress: the caller may give up on a goal.
  float stuckSeconds() const { return stuck_; }

  // The start room and the yard: where the mesh does not reach.
  static bool InStartRoom(Vec3 p);

 private:
  void Plan(Vec3 from, Vec3 goal);
  void OpenDoorInView();
  void WalkRoundOpenLeaf(Vec3 feet);
  // The house's swinging leaves, found once per scene (in the tree's
  // order): looking for them every frame cost more than the game's frame.
  const std::vector<Handle<MyDoor>>& SwingingLeaves();
  static void KeepOffTheWalls(const NavMesh& mesh, std::vector<Vec3>& path);
  Engine& engine_;
  BotHands& hands_;
  std::vector<Vec3> corners_;
  std::vector<Handle<MyDoor>> leaves_;
  const Scene* leavesScene_ = nullptr;
  size_t next_ = 0;
  size_t detourEnd_ = 0;  // corners before this one go round an open leaf
  Vec3 goal_{1e9f, 0, 0};
  Vec3 lastFeet_;
  float stuck_ = 0, sinceProgress_ = 0, doorWait_ = 0, dodge_ = 0;
  Vec3 dodgeDir_;
};

}  // namespace nocta
