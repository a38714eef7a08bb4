#pragma once
// Loads scenes by name in the background of the frame loop, in steps spread
// over frames: the end of the frame a load was asked in reads and parses the
// file; the following frames build its objects in batches and read their
// fields, then run the steps that subsystems add (the physics world, the
// navigation mesh). Progress rises from 0 to 0.9 with the work done (each
// step counts by its weight); once every step is done the load is ready
// (0.9), and the end of the next frame replaces the active scene with it
// (progress 1, done). Persistent objects stay; everything else dies with its
// scene.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace nocta {

class Content;
class World;
class Object;
class ObjectBuilder;
struct Time;

// What a subsystem's load step sees: the new scene's objects, built and
// checked but not yet in the world (no callbacks have run).
struct LoadStepContext {
  const std::string& sceneName;
  const std::vector<std::unique_ptr<Object>>& roots;
  bool first;          // the step's first call for this load
  float progress = 0;  // set by the step: how much of it is done, 0 ... 1
};
// Does some of the step's work; true when it is done. Called once a frame
// until then (all at once for LoadNow). A ContentError stops the game.
using LoadStep = std::function<bool(LoadStepContext&)>;

class SceneLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  const std::string& sceneName() const { return name_; }

 private:
  friend class SceneManager;
  std::string name_;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
  size_t stage_ = 0;  // 0 read, 1 build, then the added steps, then ready
  bool stageStarted_ = false;
  std::vector<std::pair<float, LoadStep>> steps_;  // as they were when the load began
  std::unique_ptr<ObjectBuilder> builder_;
  std::vector<std::unique_ptr<Object>> roots_;
};

class SceneManager {
 public:
  SceneManager(World& world, Content& content, Time& time);
  ~SceneManager();

  // Starts loading; a name with no scene file gives a load that is done and
  // failed at once (and leaves the active scene as it is).
  std::shared_ptr<SceneLoad> LoadAsync(const std::string& name);
  // Loads now, every step at once, replacing the active scene (start-up and
  // tests). Throws ContentError for a broken or missing scene file.
  void LoadNow(const std::string& name);
  const std::string& activeSceneName() const;
  // End-of-frame step: moves the newest pending load on by one step.
  void Advance();
  bool loading() const { return !pending_.empty(); }

  // A step every later load runs after building its objects, in the order
  // added; `weight` is its share of the bar next to reading (1) and building
  // (kBuildWeight): a step about as slow as building the objects weighs
  // about kBuildWeight. Returns an id for RemoveLoadStep.
  int AddLoadStep(std::string name, float weight, LoadStep step);
  void RemoveLoadStep(int id);

  // Building's weight on the bar, and how much it does per frame (objects
  // built or components' fields read).
  static constexpr float kBuildWeight = 4;
  size_t buildBudget = 512;

 private:
  struct Step {
    int id;
    std::string name;
    float weight;
    LoadStep run;
  };
  std::shared_ptr<SceneLoad> Begin(const std::string& name);
  // Moves `load` on by one stage's work (or all of it); true when ready.
  bool Work(SceneLoad& load, bool all);
  static bool Ready(const SceneLoad& load) { return load.stage_ >= 2 + load.steps_.size(); }
  void Replace(SceneLoad& load);
  World& world_;
  Content& content_;
  Time& time_;
  std::vector<std::shared_ptr<SceneLoad>> pending_;
  std::vector<Step> steps_;
  int nextStepId_ = 1;
};

}  // namespace nocta
