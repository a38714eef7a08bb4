#pragma once
// Scenes and object templates (prefabs) are JSON files under assets/:
//
//   { "objects": [ <object>, ... ] }            assets/scenes/NAME.json
//   { "object": <object> }                      assets/prefabs/NAME.json
//   <object> = { "name": "Door", "tag": "Door", "layer": 17 or "Door",
//                "active": true, "position": [x,y,z], "rotation": [x,y,z] (Euler
//                degrees), "scale": [x,y,z],
//                "components": [ { "type": "MyDoor", "enabled": true,
//                                  "<field>": <value>, ... } ],
//                "children": [ <object>, ... ] }
//            | <instance>
//   <instance> = { "prefab": "house/Door", and any of the keys above }
//
// An instance builds the prefab's object in its place, then lays the keys it
// gives over it: name, tag, layer, active and placement replace the prefab's;
// a component whose type the prefab's object already carries takes just the
// fields given (and "enabled"), a component of a new type is added; children
// given are added after the prefab's own. Without "name" the instance keeps
// the prefab's name. An instance may also reach inside itself:
//
//   "nested": { "Living/FlowerBox": { "components": [ ... ] } }
//
// lays tag, layer, active, placement and components over the object at that
// path below the instance, and adds children to it, the same way, with
// references read against the file that instances it (so a scene can wire a
// house part to its screens, or hang a thing on a model's bone).
// Nested keys of an outer instance are laid after those of inner ones. Prefabs may instance other
// prefabs, and a prefab's own object may be an instance (a variant of another prefab).
//
// Prefab names are paths under assets/prefabs/ without ".json"
// ("house/Door" is assets/prefabs/house/Door.json); never absolute, never
// with "..", "." or empty parts, never with a backslash.
//
// A reference to an object is its path from the top of the file it is
// written in ("/House/Door"); inside a prefab the top is the prefab's own
// object under the name it has in the prefab's file, wherever the prefab is
// instanced. A reference to a component is the path of the object that
// carries it; a prefab is named by its name.
//
// Everything read is checked: an unknown key, component or field, a value of
// the wrong kind or out of its field's range, or a reference that names
// nothing is a ContentError naming the file, the object path and the field.
// So is a prefab that includes itself, directly or through other prefabs (as
// an instance or through a prefab field), with the chain of names. Files are
// read only when they are regular files of at most kMaxFileBytes, and JSON
// nests at most kMaxNesting levels (objects as well, across instances).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Codec.h"

namespace nocta {

class Object;
class World;

// How deep JSON values, and objects in a built tree, may nest.
constexpr int kMaxNesting = 256;
// How many prefabs may be inside one another.
constexpr int kMaxPrefabNesting = 32;
constexpr size_t kMaxFileBytes = 64u << 20;

struct Prefab {
  std::string name;
  std::string file;
  Json root;               // the template object
  size_t objectCount = 0;  // objects in one copy
};

// Reference to a prefab from a component field.
struct PrefabRef {
  const Prefab* prefab = nullptr;
  explicit operator bool() const { return prefab != nullptr; }
};

class Content {
 public:
  Content(World& world, std::string assetsDir);

  const std::string& assetsDir() const { return assetsDir_; }
  World& world() { return world_; }
  std::string ScenePath(std::string_view name) const;
  bool SceneExists(std::string_view name) const;
  // The scenes in an assets folder, sorted (for messages and checks made
  // before an engine exists).
  static std::vector<std::string> SceneNames(const std::string& assetsDir);

  // Reads and parses a scene file: its "objects" array, for ObjectBuilder.
  Json ReadScene(std::string_view name) const;
  // Parses and checks a scene file; the result is detached until adopted.
  std::vector<std::unique_ptr<Object>> BuildScene(std::string_view name);
  // Reads, checks and caches a prefab (throws ContentError). A prefab that
  // is being read while it is asked for includes itself: an error with the
  // chain of names.
  const Prefab& GetPrefab(std::string_view name);
  static bool IsPrefabName(std::string_view name);
  // A copy of the template under `parent`, keeping the template's local
  // placement. Its components are created before this returns.
  Object* Spawn(const Prefab& prefab, Object* parent);

  // Layer names used in content ("Wall" for 8 and so on).
  static void DefineLayer(int number, std::string name);
  static int LayerNumber(std::string_view name);  // -1 when unknown
  static const std::string& LayerName(int number);

 private:
  const Prefab& ReadPrefab(const std::string& name);
  World& world_;
  std::string assetsDir_;
  std::map<std::string, std::unique_ptr<Prefab>, std::less<>> prefabs_;
  std::vector<std::string> reading_;  // prefabs being read, outermost first
  // Prefabs that failed, with their message: asked for again, they fail at
  // once instead of being read again (a broken chain is read once, not once
  // per path to it).
  std::map<std::string, std::string, std::less<>> failed_;
};

// Reads a whole regular file of at most `maxBytes`; throws ContentError when
// it cannot (a folder, a pipe or a device is refused, never waited on).
std::string ReadFileText(const std::string& path, size_t maxBytes = kMaxFileBytes);
// A size limit as a person reads it ("64 KiB", "8 MiB").
std::string ShownBytes(size_t n);
// Parses JSON nested at most kMaxNesting deep; throws ContentError with the
// file name and the parser's place.
Json ParseJson(const std::string& text, const std::string& file);

template <>
struct Codec<PrefabRef> {
  static void Read(PrefabRef& v, const Json& j, Resolver& r);
  static Json Write(const PrefabRef& v) { return v.prefab ? Json(v.prefab->name) : Json(); }
};

}  // namespace nocta
