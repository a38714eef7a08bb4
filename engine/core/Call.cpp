#include "engine/core/Call.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"

namespace nocta {

Object* WorldResolver::FindObject(std::string_view path) { return world_.Find(path); }

Content* WorldResolver::content() { return world_.services().Find<Content>(); }

OperationTarget FindOperation(Object& object, std::string_view name) {
  std::string_view component;
  if (auto dot = name.find('.'); dot != std::string_view::npos) {
    component = name.substr(0, dot);
    name = name.substr(dot + 1);
  }
  for (auto& c : object.components()) {
    if (!component.empty() && c->type().name != component) continue;
    if (const OperationInfo* op = c->type().Operation(name)) return {c.get(), op};
  }
  return {};
}

Json CallOperation(const OperationTarget& t, const std::vector<Json>& args, Resolver& r) {
  return t.operation->call(*t.component, args, r);
}

std::optional<Json> CallIfDeclared(Component* c, std::string_view operation,
                                   const std::vector<Json>& args) {
  if (!c) return std::nullopt;
  const OperationInfo* op = c->type().Operation(operation);
  if (!op || op->arity != args.size()) return std::nullopt;
  WorldResolver r(c->object().world(), c->object().Path() + ": " + std::string(operation));
  return op->call(*c, args, r);
}

void Binding::Invoke() const {
  if (!prepared) {
    Object* o = target.get();
    if (!o) return;
    OperationTarget t = FindOperation(*o, operation);
    WorldResolver r(o->world(), o->Path() + ": " + operation);
    try {
      if (!t.component) r.Fail("no such operation");
      prepared = t.operation->prepare(args, r);
      component = t.component;
    } catch (const ContentError& e) {
      Log::Error(e.what());
      return;
    }
  }
  if (Component* c = component.get()) prepared(*c);
}

void Codec<Binding>::Read(Binding& v, const Json& j, Resolver& r) {
  r.Expect(j.is_object() && j.contains("target") && j.contains("call") && j["call"].is_string(),
           "a binding {\"target\": \"/Path\", \"call\": \"Operation\", \"args\": [...]}", j);
  for (auto& [key, value] : j.items())
    if (key != "target" && key != "call" && key != "args")
      r.Fail("unknown binding key " + Quoted(key));
  Object* o = ReadObjectPath(j["target"], r);
  if (!o) r.Fail("a binding needs a target");
  v.target = o;
  v.operation = j["call"].get<std::string>();
  v.args.clear();
  if (j.contains("args")) {
    r.Expect(j["args"].is_array(), "an array of arguments", j["args"]);
    for (auto& a : j["args"]) v.args.push_back(a);
  }
  OperationTarget t = FindOperation(*o, v.operation);
  if (!t.component) r.Fail(ShownPath(o->Path()) + " has no operation " + Quoted(v.operation));
  if (t.operation->arity != v.args.size())
    r.Fail(Quoted(v.operation) + " takes " + std::to_string(t.operation->arity) +
           " argument(s), got " + std::to_string(v.args.size()));
  v.component = t.component;
  v.prepared = t.operation->prepare(v.args, r);
}

Json Codec<Binding>::Write(const Binding& v) {
  return Json{{"target", WriteObjectPath(v.target.get())}, {"call", v.operation}, {"args", v.args}};
}

}  // namespace nocta
