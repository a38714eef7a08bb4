#include "engine/core/Object.h"

#include <cassert>

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace nocta {

Object::Object(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {
  id_ = HandleTable::Acquire(this);
}

Object::~Object() { HandleTable::Release(id_); }

Scene* Object::scene() const {
  const Object* o = this;
  while (o->parent_) o = o->parent_;
  return o->scene_;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  if (!inWorld_) return;
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::RefreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) {
    world_.ObjectActivated(*this);
  } else {
    world_.ObjectDeactivated(*this);
  }
  // Children follow (by index: callbacks may add children).
  for (size_t i = 0; i < children_.size() && !destroyed_; ++i)
    children_[i]->RefreshActive(activeInHierarchy_);
}

Object* Object::Find(std::string_view path) const {
  const Object* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const Object* next = nullptr;
    for (auto& c : cur->children_)
      if (!c->destroyed_ && c->name_ == part) {
        next = c.get();
        break;
      }
    cur = next;
  }
  return const_cast<Object*>(cur);
}

std::string Object::Path() const {
  std::string p = "/" + name_;
  for (const Object* o = parent_; o; o = o->parent_) p = "/" + o->name_ + p;
  return p;
}

Component* Object::AddComponent(const TypeInfo& type) {
  assert(type.create && "abstract component types cannot be added");
  auto c = type.create();
  Component* raw = c.get();
  raw->object_ = this;
  raw->type_ = &type;
  raw->id_ = HandleTable::Acquire(raw);
  components_.push_back(std::move(c));
  if (inWorld_) world_.ComponentAdded(*raw);
  return raw;
}

void Object::DestroyComponent(Component* c) {
  if (c && &c->object() == this) world_.ComponentDestroyRequested(*c);
}

void Object::Reparent(Object* newParent) {
  if (newParent == parent_ && (newParent || scene_)) return;
  std::unique_ptr<Object> self;
  // Take ownership out of the current holder.
  auto take = [&](std::vector<std::unique_ptr<Object>>& v) {
    for (auto it = v.begin(); it != v.end(); ++it)
      if (it->get() == this) {
        self = std::move(*it);
        v.erase(it);
        return;
      }
  };
  Scene* oldScene = scene();
  if (parent_) {
    take(parent_->children_);
  } else if (scene_) {
    take(scene_->roots_);
  }
  assert(self && "object is not owned by a parent or a scene");
  if (inWorld_) world_.ObjectReordered();
  parent_ = newParent;
  if (newParent) {
    scene_ = nullptr;
    newParent->children_.push_back(std::move(self));
  } else {
    scene_ = oldScene ? oldScene : &world_.activeScene();
    scene_->roots_.push_back(std::move(self));
  }
  if (inWorld_) RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

Object* Scene::Find(std::string_view path) const {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest =
      slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (auto& r : roots_)
    if (!r->isDestroyed() && r->name() == first) {
      if (rest.empty()) return r.get();
      if (Object* o = r->Find(rest)) return o;
    }
  return nullptr;
}

}  // namespace nocta
