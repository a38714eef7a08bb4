#include "engine/core/ObjectBuilder.h"

#include <algorithm>
#include <limits>

#include "engine/core/Content.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"

namespace nocta {

// A file whose paths the references in it are read against.
struct ObjectBuilder::Scope {
  std::string file;
  std::string via;        // where this prefab is instanced, for messages
  bool isPrefab = false;  // a prefab's paths start at its object, a scene's at its roots
  Object* top = nullptr;  // the prefab's object, once built
  std::string topName;    // the name it has in its own file
};

struct ObjectBuilder::Work {
  const Json* j;
  Object* parent;  // null: a root
  std::string parentPath;
  Scope* scope;
  int depth;
};

// An instance's "nested" key: laid over objects inside the instance once the
// whole tree is built, with references read against the instancing file.
struct ObjectBuilder::Nested {
  Object* root;
  const Json* j;
  Scope* scope;
  std::string path;
  int depth;  // the instance's
};

struct ObjectBuilder::Pending {
  Component* component;
  const Json* j;
  Scope* scope;
  std::string path;
};

class ObjectBuilder::Locator : public Resolver {
 public:
  Locator(Content& c, const std::vector<std::unique_ptr<Object>>& roots)
      : content_(c), roots_(roots) {}
  void At(const Scope* scope, std::string path, std::string field) {
    scope_ = scope;
    path_ = std::move(path);
    field_ = std::move(field);
  }
  Content* content() override { return &content_; }

  Object* FindObject(std::string_view path) override {
    if (path.empty() || path.front() != '/') return nullptr;
    path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (scope_->isPrefab) {
      if (!scope_->top || first != scope_->topName) return nullptr;
      return rest.empty() ? scope_->top : scope_->top->Find(rest);
    }
    for (auto& r : roots_)
      if (r->name() == first) {
        if (rest.empty()) return r.get();
        if (Object* o = r->Find(rest)) return o;
      }
    return nullptr;
  }

  std::string Where() const override { return Place(""); }
  std::string WhereWithin() const override { return Place(within()); }
  // This place as the `via` of a prefab instanced here.
  std::string Here(const std::string& path) const {
    std::string w = scope_->file + ": " + ShownPath(path);
    if (!scope_->via.empty()) w += " (in the instance at " + scope_->via + ")";
    return w;
  }

 private:
  Content& content_;
  const std::vector<std::unique_ptr<Object>>& roots_;
  std::string Place(const std::string& within) const {
    std::string w = scope_->file;
    if (!path_.empty()) w += ": " + ShownPath(path_);
    if (!field_.empty()) w += ": " + ShownPath(field_) + within;
    if (!scope_->via.empty()) w += " (in the instance at " + scope_->via + ")";
    return w;
  }
  const Scope* scope_ = nullptr;
  std::string path_, field_;
};

namespace {

const char* const kObjectKeys[] = {"name",     "tag",      "layer", "active",
                                   "position", "rotation", "scale", "components",
                                   "children", "prefab",   "nested"};
// What a "nested" entry may lay over an object inside an instance.
const char* const kNestedKeys[] = {"tag",      "layer", "active",     "position",
                                   "rotation", "scale", "components", "children"};

bool IsObjectKey(const std::string& key, bool instance) {
  for (const char* k : kObjectKeys)
    if (key == k) return instance || (key != "prefab" && key != "nested");
  return false;
}

bool IsNestedKey(const std::string& key) {
  for (const char* k : kNestedKeys)
    if (key == k) return true;
  return false;
}

void CheckName(const Json& j, Resolver& r) {
  if (!j.is_string()) r.Fail("expected an object name, got " + Shown(j));
  const std::string& name = j.get_ref<const std::string&>();
  if (name.empty() || name.find('/') != std::string::npos)
    r.Fail("bad object name " + Quoted(name));
}

int ReadLayer(const Json& l, Resolver& r) {
  int number = -1;
  if (l.is_string())
    number = Content::LayerNumber(l.get_ref<const std::string&>());
  else if (!detail::WholeNumberFits(l, number))
    number = -1;
  if (number < 0 || number > 31)
    r.Fail("expected a layer number 0 ... 31 or a layer name, got " + Shown(l));
  return number;
}

}  // namespace

ObjectBuilder::ObjectBuilder(Content& content, Json objects, std::string file)
    : content_(content), sceneObjects_(std::move(objects)) {
  scopes_.emplace_back().file = std::move(file);
  at_ = std::make_unique<Locator>(content_, roots_);
  at_->At(&scopes_.front(), "", "");
  at_->Expect(sceneObjects_.is_array(), "an array of objects", sceneObjects_);
  for (auto it = sceneObjects_.rbegin(); it != sceneObjects_.rend(); ++it) {
    survey_.push_back(&*it);
    work_.push_back({&*it, nullptr, "", &scopes_.front(), 0});
  }
}

ObjectBuilder::ObjectBuilder(Content& content, const Prefab& prefab) : content_(content) {
  Scope s;
  s.file = prefab.file;
  s.isPrefab = true;
  scopes_.push_back(std::move(s));
  at_ = std::make_unique<Locator>(content_, roots_);
  at_->At(&scopes_.front(), "", "");
  survey_.push_back(&prefab.root);
  work_.push_back({&prefab.root, nullptr, "", &scopes_.front(), 0});
}

ObjectBuilder::~ObjectBuilder() = default;

bool ObjectBuilder::Step(size_t budget) {
  // The survey reads the prefabs the file uses; it is not split, so the
  // first step (even with no budget) finds a missing or cyclic prefab.
  if (phase_ == Phase::kSurvey) {
    Survey();
    phase_ = Phase::kBuild;
  }
  for (; phase_ == Phase::kBuild && budget > 0 && !work_.empty(); --budget) {
    Work w = std::move(work_.back());
    work_.pop_back();
    Build(w);
  }
  if (phase_ == Phase::kBuild && work_.empty()) {
    // Innermost first, so an outer file's word on an object is the last.
    // Children they add are built next, and nested keys of instances among
    // them laid over those in turn.
    size_t from = nestedApplied_;
    nestedApplied_ = nested_.size();
    for (size_t i = nestedApplied_; i-- > from;) ApplyNested(nested_[i]);
    if (work_.empty()) phase_ = Phase::kFields;
  }
  for (; phase_ == Phase::kFields && budget > 0 && fieldsRead_ < pending_.size(); --budget)
    ReadFields(pending_[fieldsRead_++]);
  if (phase_ == Phase::kFields && fieldsRead_ == pending_.size()) phase_ = Phase::kDone;
  return phase_ == Phase::kDone;
}

std::vector<std::unique_ptr<Object>> ObjectBuilder::BuildAll() {
  while (!Step(std::numeric_limits<size_t>::max())) {
  }
  return TakeRoots();
}

float ObjectBuilder::progress() const {
  // The survey is quick next to building; fields are about a fifth of the work.
  switch (phase_) {
    case Phase::kSurvey:
      return 0;
    case Phase::kBuild:
      return expected_ ? 0.8f * std::min(1.0f, static_cast<float>(built_) / expected_) : 0.8f;
    case Phase::kFields:
      return 0.8f + (pending_.empty() ? 0.2f : 0.2f * fieldsRead_ / pending_.size());
    case Phase::kDone:
      return 1;
  }
  return 1;
}

std::vector<std::unique_ptr<Object>> ObjectBuilder::TakeRoots() { return std::move(roots_); }

// Reads every prefab the file instances (Content rejects cycles) and counts
// the objects to come.
void ObjectBuilder::Survey() {
  while (!survey_.empty()) {
    const Json& j = *survey_.back();
    survey_.pop_back();
    if (!j.is_object()) {
      ++expected_;  // building reports it
      continue;
    }
    if (auto p = j.find("prefab"); p != j.end() && p->is_string()) {
      try {
        expected_ += content_.GetPrefab(p->get_ref<const std::string&>()).objectCount;
      } catch (const ContentError&) {
        continue;  // building reports it, with the place
      }
    } else {
      ++expected_;
    }
    if (auto c = j.find("children"); c != j.end() && c->is_array())
      for (auto& ch : *c) survey_.push_back(&ch);
    if (auto n = j.find("nested"); n != j.end() && n->is_object())
      for (auto& [rel, desc] : n->items())
        if (auto c = desc.find("children"); desc.is_object() && c != desc.end() && c->is_array())
          for (auto& ch : *c) survey_.push_back(&ch);
  }
}

void ObjectBuilder::Build(const Work& w) {
  std::vector<Work> children;
  auto o = Make(*w.j, *w.scope, w.parentPath, w.depth, children);
  Object* raw = o.get();
  if (w.parent) {
    World::AttachDetached(*w.parent, std::move(o));
  } else {
    // A prefab's copy: its paths start at this object.
    if (w.scope->isPrefab && !w.scope->top) {
      w.scope->top = raw;
      w.scope->topName = raw->name();
    }
    roots_.push_back(std::move(o));
  }
  for (auto& c : children) c.parent = raw;
  PushChildren(children);
}

void ObjectBuilder::PushChildren(std::vector<Work>& children) {
  // The work list is a stack: push in reverse so children keep their order.
  for (auto it = children.rbegin(); it != children.rend(); ++it) work_.push_back(std::move(*it));
}

std::unique_ptr<Object> ObjectBuilder::Make(const Json& j, Scope& scope,
                                            const std::string& parentPath, int depth,
                                            std::vector<Work>& children) {
  at_->At(&scope, parentPath + "/?", "");
  at_->Expect(j.is_object(), "an object description", j);
  if (depth >= kMaxNesting)
    at_->Fail("objects nested more than " + std::to_string(kMaxNesting) + " deep");
  if (j.contains("prefab")) return MakeInstance(j, scope, parentPath, depth, children);
  if (!j.contains("name")) at_->Fail("object without a \"name\"");
  CheckName(j["name"], *at_);
  const std::string& name = j["name"].get_ref<const std::string&>();
  std::string path = parentPath + "/" + name;
  at_->At(&scope, path, "");
  for (auto& [key, value] : j.items())
    if (!IsObjectKey(key, false)) {
      at_->At(&scope, path, key);
      at_->Fail("unknown object key");
    }
  auto o = content_.world().NewDetached(name);
  ++built_;
  ApplyPlacement(*o, j, scope, path);
  AddComponents(*o, j, scope, path, false);
  if (j.contains("children")) {
    at_->At(&scope, path, "children");
    at_->Expect(j["children"].is_array(), "an array of objects", j["children"]);
    for (auto& ch : j["children"]) children.push_back({&ch, nullptr, path, &scope, depth + 1});
  }
  return o;
}

// The prefab's object built in place, then the keys the instance gives laid
// over it: references in the prefab's part read against the prefab's file,
// those of the instance's part against the file that instances it.
std::unique_ptr<Object> ObjectBuilder::MakeInstance(const Json& j, Scope& scope,
                                                    const std::string& parentPath, int depth,
                                                    std::vector<Work>& children) {
  const Json& p = j["prefab"];
  if (!p.is_string()) at_->Fail("expected a prefab name, got " + Shown(p));
  const std::string& prefabName = p.get_ref<const std::string&>();
  std::string shownName =
      j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : prefabName;
  std::string guessedPath = parentPath + "/" + shownName;
  at_->At(&scope, guessedPath, "");
  for (auto& [key, value] : j.items())
    if (!IsObjectKey(key, true)) {
      at_->At(&scope, guessedPath, key);
      at_->Fail("unknown object key");
    }
  if (j.contains("name")) {
    at_->At(&scope, guessedPath, "name");
    CheckName(j["name"], *at_);
  }
  const Prefab* prefab = nullptr;
  try {
    prefab = &content_.GetPrefab(prefabName);
  } catch (const ContentError& e) {
    at_->At(&scope, guessedPath, "prefab");
    at_->Fail("prefab " + Quoted(prefabName) + ": " + e.what());
  }
  Scope inner;
  inner.file = prefab->file;
  inner.isPrefab = true;
  inner.via = at_->Here(guessedPath);
  scopes_.push_back(std::move(inner));
  Scope& prefabScope = scopes_.back();
  auto o = Make(prefab->root, prefabScope, "", depth, children);
  prefabScope.top = o.get();
  prefabScope.topName = o->name();
  if (j.contains("name")) o->SetName(j["name"].get<std::string>());
  std::string path = parentPath + "/" + o->name();
  ApplyPlacement(*o, j, scope, path);
  AddComponents(*o, j, scope, path, true);
  if (j.contains("children")) {
    at_->At(&scope, path, "children");
    at_->Expect(j["children"].is_array(), "an array of objects", j["children"]);
    for (auto& ch : j["children"]) children.push_back({&ch, nullptr, path, &scope, depth + 1});
  }
  if (auto n = j.find("nested"); n != j.end()) {
    at_->At(&scope, path, "nested");
    at_->Expect(n->is_object(), "an object of paths inside the instance", *n);
    nested_.push_back({o.get(), &*n, &scope, path, depth});
  }
  return o;
}

void ObjectBuilder::ApplyNested(const Nested& n) {
  for (auto& [rel, desc] : n.j->items()) {
    std::string path = n.path + "/" + rel;
    at_->At(n.scope, n.path, "nested");
    Object* o = rel.empty() || rel.front() == '/' ? nullptr : n.root->Find(rel);
    if (!o) at_->Fail("no object " + Quoted(rel) + " inside the instance");
    at_->At(n.scope, path, "");
    at_->Expect(desc.is_object(), "an object description", desc);
    for (auto& [key, value] : desc.items())
      if (!IsNestedKey(key)) {
        at_->At(n.scope, path, key);
        at_->Fail("not a key a nested object takes");
      }
    ApplyPlacement(*o, desc, *n.scope, path);
    AddComponents(*o, desc, *n.scope, path, true);
    if (auto c = desc.find("children"); c != desc.end()) {
      at_->At(n.scope, path, "children");
      at_->Expect(c->is_array(), "an array of objects", *c);
      int depth = n.depth + 1 + static_cast<int>(std::count(rel.begin(), rel.end(), '/'));
      std::vector<Work> children;
      for (auto& ch : *c) children.push_back({&ch, o, path, n.scope, depth + 1});
      PushChildren(children);
    }
  }
}

void ObjectBuilder::ApplyPlacement(Object& o, const Json& j, Scope& scope,
                                   const std::string& path) {
  auto readKey = [&](const char* key, auto& value) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    at_->At(&scope, path, key);
    Codec<std::decay_t<decltype(value)>>::Read(value, *it, *at_);
    return true;
  };
  std::string tag;
  if (readKey("tag", tag)) o.SetTag(tag);
  if (auto l = j.find("layer"); l != j.end()) {
    at_->At(&scope, path, "layer");
    o.SetLayer(ReadLayer(*l, *at_));
  }
  bool active = true;
  if (readKey("active", active)) o.SetActive(active);
  Vec3 v;
  if (readKey("position", v)) o.transform().SetLocalPosition(v);
  if (readKey("rotation", v)) o.transform().SetLocalEulerAngles(v);
  if (readKey("scale", v)) o.transform().SetLocalScale(v);
}

void ObjectBuilder::AddComponents(Object& o, const Json& j, Scope& scope, const std::string& path,
                                  bool overrideExisting) {
  auto it = j.find("components");
  if (it == j.end()) return;
  at_->At(&scope, path, "components");
  at_->Expect(it->is_array(), "an array of components", *it);
  for (auto& cj : *it) {
    at_->At(&scope, path, "components");
    at_->Expect(cj.is_object() && cj.contains("type") && cj["type"].is_string(),
                "a component with a \"type\"", cj);
    const std::string& type = cj["type"].get_ref<const std::string&>();
    const TypeInfo* info = TypeRegistry::Find(type);
    if (!info) at_->Fail("unknown component type " + Quoted(type));
    Component* c = nullptr;
    if (overrideExisting)
      for (auto& existing : o.components())
        if (&existing->type() == info) {
          c = existing.get();
          break;
        }
    if (!c) {
      if (!info->create)
        at_->Fail("component type " + Quoted(type) + " cannot be added on its own");
      c = o.AddComponent(*info);
    }
    if (auto e = cj.find("enabled"); e != cj.end()) {
      bool enabled = true;
      at_->At(&scope, path, type + ".enabled");
      Codec<bool>::Read(enabled, *e, *at_);
      c->SetEnabled(enabled);
    }
    pending_.push_back({c, &cj, &scope, path});
  }
}

void ObjectBuilder::ReadFields(const Pending& p) {
  const TypeInfo& t = p.component->type();
  for (auto& [key, value] : p.j->items()) {
    if (key == "type" || key == "enabled") continue;
    at_->At(p.scope, p.path, t.name + "." + key);
    const FieldInfo* f = t.Field(key);
    if (!f) at_->Fail("unknown field");
    f->read(*p.component, value, *at_);
  }
}

}  // namespace nocta
