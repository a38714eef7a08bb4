#pragma once
// An object of a scene: name, tag, layer, active flag, a transform with
// parent and children, and components. Objects own their children and their
// components; scenes own root objects. Refer to objects from elsewhere with
// Handle<Object>, never with a raw pointer kept across frames.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace nocta {

class Scene;
class World;
struct TypeInfo;

class Object {
 public:
  Object(World& world, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int l) { layer_ = l; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  Object* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  Object* child(int i) const {
    return i >= 0 && i < static_cast<int>(children_.size()) ? children_[i].get() : nullptr;
  }
  // Direct child by name, or a descendant by a '/'-separated relative path.
  Object* Find(std::string_view relativePath) const;
  // "/Root/Child/Leaf" from the scene root.
  std::string Path() const;

  Scene* scene() const;
  World& world() const { return world_; }
  bool isDestroyed() const { return destroyed_; }

  // Components.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  Component* AddComponent(const TypeInfo& type);
  template <class T>
  T& AddComponent();
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const;
  // Removes a component at the end of the frame.
  void DestroyComponent(Component* c);

  HandleTable::Id handleId() const { return id_; }

 private:
  friend class World;
  friend class Scene;
  friend class Transform;

  // Moves this object under `newParent` (nullptr: a root of its scene).
  void Reparent(Object* newParent);
  void RefreshActive(bool parentActive);

  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set when the object enters the world
  bool destroyed_ = false;
  bool inWorld_ = false;  // false while a scene or prefab is still being assembled
  Transform transform_;
  Object* parent_ = nullptr;
  Scene* scene_ = nullptr;  // only meaningful on roots
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  HandleTable::Id id_;
};

}  // namespace nocta

#include "engine/core/TypeInfo.h"

namespace nocta {

template <class T>
T& Object::AddComponent() {
  return *static_cast<T*>(AddComponent(TypeOf<T>()));
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (auto& ch : children_)
    if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void Object::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
  for (auto& ch : children_) ch->GetComponentsInChildren(out, includeInactive);
}

}  // namespace nocta
