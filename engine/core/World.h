#pragma once
// The live objects: the active scene, the persistent objects that outlive
// scene changes, the per-frame callback lists and the destroy queue.
// Only what must update updates: a component is in a callback list only
// while it is active and enabled, and only if its class overrides that
// callback.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Lookups.h"
#include "engine/core/Object.h"
#include "engine/core/Routines.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"

namespace nocta {

class World {
 public:
  World();
  ~World();

  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }

  // A new, active root object in the active scene.
  Object* CreateObject(std::string name, Object* parent = nullptr);
  // Puts an assembled tree (from a scene file or a prefab) into the world
  // under `parent` (or as a root of the active scene): its active objects'
  // components get Created() and Enabled() before this returns.
  Object* Adopt(std::unique_ptr<Object> root, Object* parent);
  // Builds a detached object for assembling content; Adopt() brings it in.
  std::unique_ptr<Object> NewDetached(std::string name);
  // Assembles detached trees: no callbacks run.
  static void AttachDetached(Object& parent, std::unique_ptr<Object> child);

  // Removal at the end of the frame.
  void Destroy(Object* o);
  // Removal now: callbacks run, handles empty, the object is gone from
  // searches before this returns. Memory is kept until the end of the frame,
  // so a callback may destroy its own object.
  void DestroyImmediate(Object* o);
  // The object (made a root if needed) survives scene changes.
  void MarkPersistent(Object* o);
  // Replaces the active scene's objects with the given scene's roots.
  void ReplaceScene(std::unique_ptr<Scene> next, std::vector<std::unique_ptr<Object>> roots);

  // The first active and enabled component of type T among loaded scenes
  // (active scene first, depth first). The answer is kept until a change
  // that could alter it (see Lookups).
  template <class T>
  T* FindComponent() const {
    static_assert(std::is_base_of_v<Component, T>);
    constexpr Lookups::Matches matches = [](const Component& c) {
      return dynamic_cast<const T*>(&c) != nullptr;
    };
    const size_t slot = Lookups::SlotOf<T>();
    Component* found = nullptr;
    if (!lookups_.Get(slot, matches, found) || (found && !Findable(*found))) {
      found = FirstActive(matches);
      lookups_.Put(slot, found);
    }
    return static_cast<T*>(found);
  }
  // An object by path in the active scene, then among persistent objects.
  Object* Find(std::string_view path) const;
  // Every object of both scenes, depth first, active or not.
  void ForEachObject(const std::function<void(Object&)>& fn) const;

  // Frame steps (called by the engine's frame, in order).
  void RunStarts();
  void RunFixedUpdates();
  // Paused, only components that run while paused update.
  void RunUpdates(bool paused = false);
  void RunLateUpdates();
  // Deferred destroys and removal of dead entries; frees destroyed objects.
  void FinishFrame();

  Routines& routines() { return routines_; }
  // The engine's subsystems, as components reach them.
  Services& services() { return services_; }
  const Services& services() const { return services_; }

  // Bookkeeping called by Object and Component.
  void ObjectActivated(Object& o);
  void ObjectDeactivated(Object& o);
  void ComponentAdded(Component& c);
  void ComponentEnableChanged(Component& c);
  void ComponentDestroyRequested(Component& c);
  // An object moved to another place in the tree.
  void ObjectReordered() { lookups_.Reordered(); }

  size_t liveUpdateCount() const { return lists_[0].size(); }

 private:
  void MakeLive(Component& c);
  void MakeDead(Component& c);
  void AddToLists(Component& c);
  void RemoveFromLists(Component& c);
  void KillTree(Object& o);
  void KillComponent(Component& c);
  std::unique_ptr<Object> Detach(Object& o);
  Component* FirstActive(Lookups::Matches matches) const;
  // Still what a search would find: active and enabled, under active parents.
  static bool Findable(const Component& c);

  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::vector<Component*> lists_[3];  // update, fixed update, late update
  bool listsDirty_ = false;
  std::vector<Handle<Component>> pendingStart_;
  std::vector<Handle<Object>> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<std::unique_ptr<Object>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  Routines routines_;
  Services services_;
  Lookups lookups_;
};

}  // namespace nocta
