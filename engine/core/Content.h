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
//
// A reference to an object is its path from the top of the same file
// ("/House/Door"); a reference to a component is the path of the object that
// carries it; a prefab is named by its file name. Everything read is checked:
// an unknown key, component or field, a value of the wrong kind or a
// reference that names nothing is a ContentError naming the file, the object
// path and the field.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Codec.h"

namespace nocta {

class Object;
class World;

struct Prefab {
  std::string name;
  std::string file;
  Json root;  // the template object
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
  std::string ScenePath(std::string_view name) const;
  bool SceneExists(std::string_view name) const;

  // Parses and checks a scene file; the result is detached until adopted.
  std::vector<std::unique_ptr<Object>> BuildScene(std::string_view name);
  // Reads, checks and caches a prefab (throws ContentError).
  const Prefab& GetPrefab(std::string_view name);
  // A copy of the template under `parent`, keeping the template's local
  // placement. Its components are created before this returns.
  Object* Spawn(const Prefab& prefab, Object* parent);

  // Layer names used in content ("Wall" for 8 and so on).
  static void DefineLayer(int number, std::string name);
  static int LayerNumber(std::string_view name);  // -1 when unknown
  static const std::string& LayerName(int number);

  static Content* current() { return current_; }
  static void SetCurrent(Content* c) { current_ = c; }

 private:
  std::vector<std::unique_ptr<Object>> Build(const Json& objects, const std::string& file);
  World& world_;
  std::string assetsDir_;
  std::map<std::string, std::unique_ptr<Prefab>, std::less<>> prefabs_;
  static inline Content* current_ = nullptr;
};

// Reads a whole file; throws ContentError when it cannot.
std::string ReadFileText(const std::string& path);
// Parses JSON; throws ContentError with the file name and the parser's place.
Json ParseJson(const std::string& text, const std::string& file);

template <>
struct Codec<PrefabRef> {
  static void Read(PrefabRef& v, const Json& j, Resolver& r);
  static Json Write(const PrefabRef& v) { return v.prefab ? Json(v.prefab->name) : Json(); }
};

}  // namespace nocta
