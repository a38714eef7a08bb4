#include "engine/SceneManager.h"

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace nocta {

SceneManager::SceneManager(World& world, Content& content, Time& time)
    : world_(world), content_(content), time_(time) {}

SceneManager::~SceneManager() = default;

std::shared_ptr<SceneLoad> SceneManager::LoadAsync(const std::string& name) {
  auto load = std::make_shared<SceneLoad>();
  load->name_ = name;
  if (!content_.SceneExists(name)) {
    Log::Error("scene \"" + name + "\" does not exist");
    load->failed_ = true;
    load->done_ = true;
    return load;
  }
  pending_.push_back(load);
  return load;
}

void SceneManager::LoadNow(const std::string& name) {
  if (!content_.SceneExists(name)) throw ContentError("scene \"" + name + "\" does not exist");
  auto roots = content_.BuildScene(name);
  time_.sceneStart = time_.time;
  world_.ReplaceScene(std::make_unique<Scene>(name), std::move(roots));
}

const std::string& SceneManager::activeSceneName() const { return world_.activeScene().name(); }

void SceneManager::Advance() {
  if (pending_.empty()) return;
  // Only the newest request replaces the scene; older ones finish unused.
  auto load = pending_.back();
  if (load->stage_ == 0) {
    load->roots_ = content_.BuildScene(load->name_);  // ContentError stops the game
    load->stage_ = 1;
    load->progress_ = 0.9f;
    return;
  }
  time_.sceneStart = time_.time;
  world_.ReplaceScene(std::make_unique<Scene>(load->name_), std::move(load->roots_));
  for (auto& p : pending_) {
    p->progress_ = 1;
    p->done_ = true;
  }
  pending_.clear();
}

}  // namespace nocta
