#pragma once
// Builds the objects of a scene file, or a copy of a prefab, in steps that a
// loader can spread over frames. Three phases: a walk over the file that
// reads every prefab it instances (so a prefab cycle or a missing prefab is
// found before anything is built) and counts the objects to come; building
// the objects, their components and children; then reading the components'
// fields, last, so that a reference can name any object of its file.
//
// The builder never recurses along children (objects are built from a work
// list), only along a chain of prefab instances, which Content bounds.
// Every error is a ContentError naming the file, the object path and the
// field; inside a prefab instance it also names where the instance is.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Codec.h"

namespace nocta {

class Content;
class Component;
class Object;
struct Prefab;

class ObjectBuilder {
 public:
  // The roots listed in a scene file's "objects" array.
  ObjectBuilder(Content& content, Json objects, std::string file);
  // A copy of a prefab's object.
  ObjectBuilder(Content& content, const Prefab& prefab);
  ~ObjectBuilder();
  ObjectBuilder(const ObjectBuilder&) = delete;

  // Does `budget` units of work (an object built, or a component's fields
  // read), after reading every prefab the file uses on the first call; true
  // once everything is built and checked.
  bool Step(size_t budget);
  // Everything at once.
  std::vector<std::unique_ptr<Object>> BuildAll();
  // 0 ... 1 over the three phases.
  float progress() const;
  // Objects built so far (after the last step: the whole tree).
  size_t builtCount() const { return built_; }
  // The detached roots; call once Step() has returned true.
  std::vector<std::unique_ptr<Object>> TakeRoots();

 private:
  struct Scope;
  struct Work;
  struct Pending;
  struct Nested;
  class Locator;

  void Survey();
  void Build(const Work& w);
  std::unique_ptr<Object> Make(const Json& j, Scope& scope, const std::string& parentPath,
                               int depth, std::vector<Work>& children);
  std::unique_ptr<Object> MakeInstance(const Json& j, Scope& scope, const std::string& parentPath,
                                       int depth, std::vector<Work>& children);
  void ApplyPlacement(Object& o, const Json& j, Scope& scope, const std::string& path);
  void AddComponents(Object& o, const Json& j, Scope& scope, const std::string& path,
                     bool overrideExisting);
  void ReadFields(const Pending& p);
  void ApplyNested(const Nested& n);
  void PushChildren(std::vector<Work>& children);

  Content& content_;
  Json sceneObjects_;         // a scene's "objects", owned for the build
  std::deque<Scope> scopes_;  // stable addresses: work and pending point here
  std::unique_ptr<Locator> at_;
  std::vector<const Json*> survey_;  // objects still to visit in the survey
  std::vector<Work> work_;
  std::vector<Pending> pending_;
  std::vector<Nested> nested_;  // instances' "nested" keys, outermost first
  std::vector<std::unique_ptr<Object>> roots_;
  size_t expected_ = 0, built_ = 0, fieldsRead_ = 0, nestedApplied_ = 0;
  enum class Phase { kSurvey, kBuild, kFields, kDone } phase_ = Phase::kSurvey;
};

}  // namespace nocta
