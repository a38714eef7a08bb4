#pragma once
// Loads scenes by name in the background of the frame loop. A load is read
// and checked at the end of the frame it was asked in (progress 0.9), and
// replaces the active scene at the end of the next frame (progress 1, done).
// Persistent objects stay; everything else dies with its scene.
#include <memory>
#include <string>
#include <vector>

namespace nocta {

class Content;
class World;
class Object;
struct Time;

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
  int stage_ = 0;
  std::vector<std::unique_ptr<Object>> roots_;
};

class SceneManager {
 public:
  SceneManager(World& world, Content& content, Time& time);
  ~SceneManager();

  // Starts loading; a name with no scene file gives a load that is done and
  // failed at once (and leaves the active scene as it is).
  std::shared_ptr<SceneLoad> LoadAsync(const std::string& name);
  // Loads now, replacing the active scene (start-up and tests). Throws
  // ContentError for a broken or missing scene file.
  void LoadNow(const std::string& name);
  const std::string& activeSceneName() const;
  // End-of-frame step: moves pending loads on.
  void Advance();
  bool loading() const { return !pending_.empty(); }

 private:
  World& world_;
  Content& content_;
  Time& time_;
  std::vector<std::shared_ptr<SceneLoad>> pending_;
};

}  // namespace nocta
