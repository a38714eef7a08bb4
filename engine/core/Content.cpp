#include "engine/core/Content.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"

namespace nocta {

namespace {

std::map<int, std::string>& LayerNames() {
  static std::map<int, std::string> names{{0, "Default"}};
  return names;
}

// Resolves paths among the roots of the file being built.
class BuildResolver : public Resolver {
 public:
  BuildResolver(const std::string& file, const std::vector<std::unique_ptr<Object>>& roots)
      : file_(file), roots_(roots) {}
  Object* FindObject(std::string_view path) override {
    if (path.empty() || path.front() != '/') return nullptr;
    path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto& r : roots_)
      if (r->name() == first) {
        if (rest.empty()) return r.get();
        if (Object* o = r->Find(rest)) return o;
      }
    return nullptr;
  }
  std::string Where() const override {
    std::string w = file_;
    if (!objectPath_.empty()) w += ": " + objectPath_;
    if (!field_.empty()) w += ": " + field_;
    return w;
  }
  void At(std::string objectPath, std::string field) {
    objectPath_ = std::move(objectPath);
    field_ = std::move(field);
  }

 private:
  const std::string& file_;
  const std::vector<std::unique_ptr<Object>>& roots_;
  std::string objectPath_, field_;
};

struct PendingFields {
  Component* component;
  const Json* json;
  std::string objectPath;
};

const char* const kObjectKeys[] = {"name",     "tag",   "layer",      "active", "position",
                                   "rotation", "scale", "components", "children"};

std::unique_ptr<Object> BuildObject(World& world, const Json& j, const std::string& parentPath,
                                    BuildResolver& r, std::vector<PendingFields>& pending) {
  r.At(parentPath + "/?", "");
  r.Expect(j.is_object(), "an object description", j);
  if (!j.contains("name") || !j["name"].is_string()) r.Fail("object without a \"name\"");
  std::string name = j["name"].get<std::string>();
  if (name.empty() || name.find('/') != std::string::npos) r.Fail("bad object name \"" + name + "\"");
  std::string path = parentPath + "/" + name;
  r.At(path, "");
  for (auto& [key, value] : j.items()) {
    bool known = false;
    for (const char* k : kObjectKeys) known = known || key == k;
    if (!known) {
      r.At(path, key);
      r.Fail("unknown object key");
    }
  }
  auto o = world.NewDetached(name);
  auto readKey = [&](const char* key, auto& value) {
    if (!j.contains(key)) return false;
    r.At(path, key);
    Codec<std::decay_t<decltype(value)>>::Read(value, j[key], r);
    return true;
  };
  std::string tag;
  if (readKey("tag", tag)) o->SetTag(tag);
  if (j.contains("layer")) {
    r.At(path, "layer");
    const Json& l = j["layer"];
    int number = -1;
    if (l.is_number_integer()) number = l.get<int>();
    if (l.is_string()) number = Content::LayerNumber(l.get<std::string>());
    if (number < 0 || number > 31) r.Fail("expected a layer number 0 ... 31 or a layer name, got " + l.dump());
    o->SetLayer(number);
  }
  bool active = true;
  if (readKey("active", active)) o->SetActive(active);
  Vec3 v;
  if (readKey("position", v)) o->transform().SetLocalPosition(v);
  if (readKey("rotation", v)) o->transform().SetLocalEulerAngles(v);
  if (readKey("scale", v)) o->transform().SetLocalScale(v);

  if (j.contains("components")) {
    r.At(path, "components");
    r.Expect(j["components"].is_array(), "an array of components", j["components"]);
    for (auto& cj : j["components"]) {
      r.At(path, "components");
      r.Expect(cj.is_object() && cj.contains("type") && cj["type"].is_string(),
               "a component with a \"type\"", cj);
      std::string type = cj["type"].get<std::string>();
      const TypeInfo* info = TypeRegistry::Find(type);
      if (!info) r.Fail("unknown component type \"" + type + "\"");
      if (!info->create) r.Fail("component type \"" + type + "\" cannot be added on its own");
      Component* c = o->AddComponent(*info);
      if (cj.contains("enabled")) {
        bool e = true;
        r.At(path, type + ".enabled");
        Codec<bool>::Read(e, cj["enabled"], r);
        c->SetEnabled(e);
      }
      pending.push_back({c, &cj, path});
    }
  }
  if (j.contains("children")) {
    r.At(path, "children");
    r.Expect(j["children"].is_array(), "an array of objects", j["children"]);
    for (auto& ch : j["children"]) {
      World::AttachDetached(*o, BuildObject(world, ch, path, r, pending));
    }
  }
  return o;
}

}  // namespace

std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(path + ": cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

Json ParseJson(const std::string& text, const std::string& file) {
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    throw ContentError(file + ": malformed JSON: " + e.what());
  }
}

Content::Content(World& world, std::string assetsDir)
    : world_(world), assetsDir_(std::move(assetsDir)) {}

std::string Content::ScenePath(std::string_view name) const {
  return assetsDir_ + "/scenes/" + std::string(name) + ".json";
}

bool Content::SceneExists(std::string_view name) const {
  if (name.empty() || name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos)
    return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(ScenePath(name), ec);
}

std::vector<std::unique_ptr<Object>> Content::Build(const Json& objects, const std::string& file) {
  std::vector<std::unique_ptr<Object>> roots;
  std::vector<PendingFields> pending;
  BuildResolver r(file, roots);
  r.Expect(objects.is_array(), "an array of objects", objects);
  for (auto& oj : objects) roots.push_back(BuildObject(world_, oj, "", r, pending));
  // Fields last, so that references can name any object of the file.
  for (auto& p : pending) {
    const TypeInfo& t = p.component->type();
    for (auto& [key, value] : p.json->items()) {
      if (key == "type" || key == "enabled") continue;
      r.At(p.objectPath, t.name + "." + key);
      const FieldInfo* f = t.Field(key);
      if (!f) r.Fail("unknown field");
      f->read(*p.component, value, r);
    }
  }
  return roots;
}

std::vector<std::unique_ptr<Object>> Content::BuildScene(std::string_view name) {
  std::string file = ScenePath(name);
  Json j = ParseJson(ReadFileText(file), file);
  if (!j.is_object() || !j.contains("objects"))
    throw ContentError(file + ": expected { \"objects\": [...] }");
  for (auto& [key, value] : j.items())
    if (key != "objects") throw ContentError(file + ": " + key + ": unknown scene key");
  return Build(j["objects"], file);
}

const Prefab& Content::GetPrefab(std::string_view name) {
  if (auto it = prefabs_.find(name); it != prefabs_.end()) return *it->second;
  if (name.empty() || name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos)
    throw ContentError("bad prefab name \"" + std::string(name) + "\"");
  auto p = std::make_unique<Prefab>();
  p->name = std::string(name);
  p->file = assetsDir_ + "/prefabs/" + p->name + ".json";
  Json j = ParseJson(ReadFileText(p->file), p->file);
  if (!j.is_object() || !j.contains("object") || j.size() != 1)
    throw ContentError(p->file + ": expected { \"object\": {...} }");
  p->root = j["object"];
  // Check it now by building a throw-away copy, so a broken template stops
  // the game when it is first referenced, not when it is first spawned.
  Build(Json::array({p->root}), p->file);
  auto& ref = *p;
  prefabs_.emplace(p->name, std::move(p));
  return ref;
}

Object* Content::Spawn(const Prefab& prefab, Object* parent) {
  auto roots = Build(Json::array({prefab.root}), prefab.file);
  return world_.Adopt(std::move(roots.front()), parent);
}

void Content::DefineLayer(int number, std::string name) { LayerNames()[number] = std::move(name); }

int Content::LayerNumber(std::string_view name) {
  for (auto& [n, s] : LayerNames())
    if (s == name) return n;
  return -1;
}

const std::string& Content::LayerName(int number) {
  static const std::string none;
  auto it = LayerNames().find(number);
  return it == LayerNames().end() ? none : it->second;
}

void Codec<PrefabRef>::Read(PrefabRef& v, const Json& j, Resolver& r) {
  if (j.is_null()) {
    v.prefab = nullptr;
    return;
  }
  r.Expect(j.is_string(), "a prefab name", j);
  Content* c = Content::current();
  if (!c) r.Fail("no content to find prefabs in");
  try {
    v.prefab = &c->GetPrefab(j.get<std::string>());
  } catch (const ContentError& e) {
    r.Fail(std::string("prefab \"") + j.get<std::string>() + "\": " + e.what());
  }
}

}  // namespace nocta
