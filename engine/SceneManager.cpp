/*
 * Drives scene loads as a small state machine in which the stage number picks reading, building or
 * one of the added steps. LoadAsync queues a load and Advance works on the newest one, a stage or
 * a batch per call, swapping it in on a later call. LoadNow runs the same Work loop to its end and
 * swaps at once. The new objects belong to the load until Replace hands them to the world.
 */
#include "engine/SceneManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace nocta {

SceneManager::SceneManager(World& world, Content& content, Time& time)
    : world_(world), content_(content), time_(time) {}

SceneManager::~SceneManager() = default;

std::shared_ptr<SceneLoad> SceneManager::Begin(const std::string& name) {
  auto load = std::make_shared<SceneLoad>();
  load->name_ = name;
  // The steps are copied, so adding or removing one later cannot shift the stage numbers of a load
  // under way.
  for (auto& s : steps_) load->steps_.emplace_back(s.weight, s.run);
  return load;
}

std::shared_ptr<SceneLoad> SceneManager::LoadAsync(const std::string& name) {
  auto load = Begin(name);
  if (!content_.SceneExists(name)) {
    Log::Error("scene " + Quoted(name) + " does not exist");
    // The load is returned without being queued, so Advance does not touch it and its progress
    // stays 0.
    load->failed_ = true;
    load->done_ = true;
    return load;
  }
  pending_.push_back(load);
  return load;
}

void SceneManager::LoadNow(const std::string& name) {
  if (!content_.SceneExists(name)) throw ContentError("scene " + Quoted(name) + " does not exist");
  auto load = Begin(name);
  Work(*load, true);
  Replace(*load);
}

const std::string& SceneManager::activeSceneName() const { return world_.activeScene().name(); }

int SceneManager::AddLoadStep(std::string name, float weight, LoadStep step) {
  // The stored id and the returned one are the same number; the counter moves on afterwards, so a
  // removed step's id is not handed out again.
  steps_.push_back({nextStepId_, std::move(name), weight, std::move(step)});
  return nextStepId_++;
}

void SceneManager::RemoveLoadStep(int id) {
  std::erase_if(steps_, [id](const Step& s) { return s.id == id; });
}

bool SceneManager::Work(SceneLoad& load, bool all) {
  const size_t budget = all ? std::numeric_limits<size_t>::max() : buildBudget;
  // Reading weighs 1 and building 4. With added steps of weight 1 and 2 the total is 8, so a
  // half-finished build shows 0.9 * (1 + 4 * 0.5) / 8 = 0.3375.
  float total = 1 + kBuildWeight;
  for (auto& s : load.steps_) total += s.first;
  do {
    float before = 0, share = 1, fraction = 0;
    bool stageDone = false;
    if (load.stage_ == 0) {
      // Read and parse the file and the prefabs it uses: a step of its own,
      // it cannot be cut smaller.
      load.builder_ = std::make_unique<ObjectBuilder>(content_, content_.ReadScene(load.name_),
                                                      content_.ScenePath(load.name_));
      load.builder_->Step(0);
      stageDone = true;
    } else if (load.stage_ == 1) {
      before = 1;
      share = kBuildWeight;
      stageDone = load.builder_->Step(budget);
      fraction = load.builder_->progress();
      if (stageDone) {
        load.roots_ = load.builder_->TakeRoots();
        load.builder_.reset();
      }
    } else {
      // Stage 2 is added step 0; the weights of the steps before it are already earned.
      size_t i = load.stage_ - 2;
      before = 1 + kBuildWeight;
      for (size_t k = 0; k < i; ++k) before += load.steps_[k].first;
      share = load.steps_[i].first;
      LoadStepContext context{load.name_, load.roots_, !load.stageStarted_};
      load.stageStarted_ = true;
      stageDone = load.steps_[i].second(context);
      fraction = std::clamp(context.progress, 0.0f, 1.0f);
    }
    if (stageDone) {
      ++load.stage_;
      load.stageStarted_ = false;
      // A finished stage earns its full share even if the step did not set its progress.
      fraction = 1;
    }
    load.progress_ = Ready(load) ? 0.9f : 0.9f * (before + share * fraction) / total;
  } while (all && !Ready(load));
  return Ready(load);
}

void SceneManager::Replace(SceneLoad& load) {
  // Set before the swap, so code that runs during ReplaceScene sees the new start time.
  time_.sceneStart = time_.time;
  world_.ReplaceScene(std::make_unique<Scene>(load.name_), std::move(load.roots_));
}

void SceneManager::Advance() {
  if (pending_.empty()) return;
  // Only the newest request replaces the scene; older ones finish unused.
  auto load = pending_.back();
  if (!Ready(*load)) {
    try {
      Work(*load, false);
    } catch (...) {
      pending_.clear();  // broken content stops the game; nothing half-built stays behind
      throw;
    }
    // Returns even if Work has just made the load ready; the swap waits for the next call.
    return;
  }
  Replace(*load);
  for (auto& p : pending_) {
    p->progress_ = 1;
    p->done_ = true;
  }
  pending_.clear();
}

}  // namespace nocta
