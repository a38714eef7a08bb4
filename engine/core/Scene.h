#pragma once
// A loaded scene: its name and its root objects (which own the rest).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nocta {

class Object;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
  // An object by path from the scene root ("/Root/Child"); first match wins.
  Object* Find(std::string_view path) const;

 private:
  friend class World;
  friend class Object;
  std::string name_;
  std::vector<std::unique_ptr<Object>> roots_;
};

}  // namespace nocta
