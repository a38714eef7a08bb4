#include "engine/core/World.h"

#include <algorithm>
#include <functional>

namespace nocta {

namespace {
constexpr int kUpdate = 0, kFixed = 1, kLate = 2;

bool InList(const Component& c, int list) {
  const TypeInfo& t = c.type();
  return list == kUpdate ? t.hasUpdate : list == kFixed ? t.hasFixedUpdate : t.hasLateUpdate;
}
}  // namespace

World::World()
    : active_(std::make_unique<Scene>("")), persistent_(std::make_unique<Scene>("(persistent)")) {}

World::~World() {
  // Tear down without callbacks: the game is over.
  active_.reset();
  persistent_.reset();
  graveyard_.clear();
}

std::unique_ptr<Object> World::NewDetached(std::string name) {
  return std::make_unique<Object>(*this, std::move(name));
}

void World::AttachDetached(Object& parent, std::unique_ptr<Object> child) {
  child->parent_ = &parent;
  child->transform_.MarkStale();
  parent.children_.push_back(std::move(child));
}

Object* World::CreateObject(std::string name, Object* parent) {
  return Adopt(NewDetached(std::move(name)), parent);
}

Object* World::Adopt(std::unique_ptr<Object> root, Object* parent) {
  Object* raw = root.get();
  raw->parent_ = parent;
  raw->transform_.MarkStale();
  if (parent) {
    parent->children_.push_back(std::move(root));
  } else {
    raw->scene_ = active_.get();
    active_->roots_.push_back(std::move(root));
  }
  std::function<void(Object&)> mark = [&](Object& o) {
    o.inWorld_ = true;
    for (auto& c : o.children_) mark(*c);
  };
  mark(*raw);
  raw->RefreshActive(parent ? parent->activeInHierarchy_ : true);
  return raw;
}

void World::ObjectActivated(Object& o) {
  for (auto& c : o.components_) lookups_.Changed(*c);
  for (size_t i = 0; i < o.components_.size() && !o.destroyed_; ++i) {
    Component& c = *o.components_[i];
    if (c.destroyed_) continue;
    if (!c.created_) {
      c.created_ = true;
      c.Created();
      if (o.destroyed_ || !o.activeInHierarchy_) return;
    }
    if (c.enabled_ && !c.live_ && !c.destroyed_) MakeLive(c);
  }
}

void World::ObjectDeactivated(Object& o) {
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.live_) MakeDead(c);
  }
}

void World::ComponentAdded(Component& c) {
  lookups_.Changed(c);
  Object& o = c.object();
  if (!o.activeInHierarchy_) return;
  c.created_ = true;
  c.Created();
  if (!c.destroyed_ && c.enabled_ && o.activeInHierarchy_ && !c.live_) MakeLive(c);
}

void World::ComponentEnableChanged(Component& c) {
  Object& o = c.object();
  if (o.inWorld_) lookups_.Changed(c);
  if (!o.inWorld_ || !o.activeInHierarchy_ || !c.created_) return;
  if (c.enabled_ && !c.live_) MakeLive(c);
  if (!c.enabled_ && c.live_) MakeDead(c);
}

void World::MakeLive(Component& c) {
  c.live_ = true;
  c.Enabled();
  if (!c.live_) return;  // disabled itself
  if (c.started_) {
    AddToLists(c);
  } else if (!c.pendingStart_) {
    c.pendingStart_ = true;
    pendingStart_.emplace_back(&c);
  }
}

void World::MakeDead(Component& c) {
  c.live_ = false;
  RemoveFromLists(c);
  routines_.StopOwnedBy(c, false);
  c.Disabled();
}

void World::AddToLists(Component& c) {
  for (int l = 0; l < 3; ++l)
    if (InList(c, l) && c.listSlot_[l] < 0) {
      c.listSlot_[l] = static_cast<int32_t>(lists_[l].size());
      lists_[l].push_back(&c);
    }
}

void World::RemoveFromLists(Component& c) {
  for (int l = 0; l < 3; ++l)
    if (c.listSlot_[l] >= 0) {
      lists_[l][c.listSlot_[l]] = nullptr;
      c.listSlot_[l] = -1;
      listsDirty_ = true;
    }
}

void World::RunStarts() {
  // Components enabled while this runs start in the same pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i].get();
    if (!c) continue;
    c->pendingStart_ = false;
    if (!c->live_ || c->started_) continue;
    c->started_ = true;
    c->Started();
    if (c->live_) AddToLists(*c);
  }
  pendingStart_.clear();
}

// Index loops: entries added while iterating run this frame; removed
// entries are null until FinishFrame compacts the lists.
void World::RunUpdates(bool paused) {
  auto& l = lists_[kUpdate];
  if (paused) {
    for (size_t i = 0; i < l.size(); ++i)
      if (Component* c = l[i]; c && c->runsWhilePaused_) c->Update();
    return;
  }
  for (size_t i = 0; i < l.size(); ++i)
    if (Component* c = l[i]) c->Update();
}

void World::RunFixedUpdates() {
  auto& l = lists_[kFixed];
  for (size_t i = 0; i < l.size(); ++i)
    if (Component* c = l[i]) c->FixedUpdate();
}

void World::RunLateUpdates() {
  auto& l = lists_[kLate];
  for (size_t i = 0; i < l.size(); ++i)
    if (Component* c = l[i]) c->LateUpdate();
}

void World::Destroy(Object* o) {
  if (o && !o->destroyed_) destroyQueue_.emplace_back(o);
}

void World::ComponentDestroyRequested(Component& c) {
  if (!c.destroyed_) componentDestroyQueue_.push_back(&c);
}

void World::KillComponent(Component& c) {
  if (c.destroyed_) return;
  if (c.live_) MakeDead(c);
  routines_.StopOwnedBy(c, true);
  c.destroyed_ = true;
  if (c.created_) c.Destroyed();
  HandleTable::Release(c.id_);
}

void World::KillTree(Object& o) {
  if (o.destroyed_) return;
  // Disable first (the whole tree stops counting as active), then destroy.
  for (auto& c : o.components_)
    if (c->live_) MakeDead(*c);
  for (size_t i = 0; i < o.children_.size(); ++i) KillTree(*o.children_[i]);
  o.destroyed_ = true;
  o.activeInHierarchy_ = false;
  for (auto& c : o.components_) KillComponent(*c);
  HandleTable::Release(o.id_);
}

std::unique_ptr<Object> World::Detach(Object& o) {
  std::vector<std::unique_ptr<Object>>* holder = nullptr;
  if (o.parent_) {
    holder = &o.parent_->children_;
  } else if (o.scene_) {
    holder = &o.scene_->roots_;
  }
  if (!holder) return nullptr;
  for (auto it = holder->begin(); it != holder->end(); ++it)
    if (it->get() == &o) {
      auto owned = std::move(*it);
      holder->erase(it);
      return owned;
    }
  return nullptr;
}

void World::DestroyImmediate(Object* o) {
  if (!o || o->destroyed_) return;
  KillTree(*o);
  if (auto owned = Detach(*o)) graveyard_.push_back(std::move(owned));
}

void World::MarkPersistent(Object* o) {
  if (!o || o->destroyed_) return;
  while (o->parent_) o = o->parent_;  // the whole tree goes
  if (o->scene_ == persistent_.get()) return;
  auto owned = Detach(*o);
  lookups_.Reordered();
  o->scene_ = persistent_.get();
  persistent_->roots_.push_back(std::move(owned));
}

void World::ReplaceScene(std::unique_ptr<Scene> next, std::vector<std::unique_ptr<Object>> roots) {
  // Front first, each left in place until all are dead: taking each out of
  // the front would shift all the rest, quadratic in a large scene.
  // A callback may destroy a root itself (taking it out) or add one, so the
  // list is walked again until a pass finds none alive.
  auto& old = active_->roots_;
  for (bool killed = true; killed;) {
    killed = false;
    for (size_t i = 0; i < old.size(); ++i)
      if (!old[i]->destroyed_) {
        KillTree(*old[i]);
        killed = true;
      }
  }
  for (auto& r : old) graveyard_.push_back(std::move(r));
  old.clear();
  active_ = std::move(next);
  for (auto& r : roots) Adopt(std::move(r), nullptr);
}

Object* World::Find(std::string_view path) const {
  if (Object* o = active_->Find(path)) return o;
  return persistent_->Find(path);
}

Component* World::FirstActive(Lookups::Matches matches) const {
  std::function<Component*(const Object&)> walk = [&](const Object& o) -> Component* {
    if (!o.activeInHierarchy_) return nullptr;
    for (auto& c : o.components_)
      if (!c->destroyed_ && c->enabled_ && matches(*c)) return c.get();
    for (auto& ch : o.children_)
      if (Component* c = walk(*ch)) return c;
    return nullptr;
  };
  for (Scene* s : {active_.get(), persistent_.get()})
    for (auto& r : s->roots_)
      if (Component* c = walk(*r)) return c;
  return nullptr;
}

bool World::Findable(const Component& c) {
  if (!c.isActiveAndEnabled()) return false;
  for (const Object* o = c.object().parent(); o; o = o->parent())
    if (!o->activeInHierarchy()) return false;
  return true;
}

void World::ForEachObject(const std::function<void(Object&)>& fn) const {
  std::function<void(Object&)> walk = [&](Object& o) {
    fn(o);
    for (auto& c : o.children_) walk(*c);
  };
  for (Scene* s : {active_.get(), persistent_.get()})
    for (auto& r : s->roots_) walk(*r);
}

void World::FinishFrame() {
  for (size_t i = 0; i < destroyQueue_.size(); ++i)
    if (Object* o = destroyQueue_[i].get()) DestroyImmediate(o);
  destroyQueue_.clear();
  for (size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
    Component* c = componentDestroyQueue_[i];
    Object& o = c->object();
    KillComponent(*c);
    auto& v = o.components_;
    for (auto it = v.begin(); it != v.end(); ++it)
      if (it->get() == c) {
        componentGraveyard_.push_back(std::move(*it));
        v.erase(it);
        break;
      }
  }
  componentDestroyQueue_.clear();
  if (listsDirty_) {
    for (int l = 0; l < 3; ++l) {
      auto& v = lists_[l];
      size_t w = 0;
      for (size_t r = 0; r < v.size(); ++r)
        if (v[r]) {
          v[r]->listSlot_[l] = static_cast<int32_t>(w);
          v[w++] = v[r];
        }
      v.resize(w);
    }
    listsDirty_ = false;
  }
  // The memory of what was destroyed goes now: kept answers let go of it.
  for (auto& c : componentGraveyard_) lookups_.Forget(c.get());
  if (!graveyard_.empty()) {
    std::function<void(const Object&)> forget = [&](const Object& o) {
      for (auto& c : o.components_) lookups_.Forget(c.get());
      for (auto& child : o.children_) forget(*child);
    };
    for (auto& o : graveyard_) forget(*o);
  }
  componentGraveyard_.clear();
  graveyard_.clear();
}

}  // namespace nocta
