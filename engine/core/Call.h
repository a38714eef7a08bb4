#pragma once
// Calling a component's public operation by name on an object, as button
// bindings and scripted calls do. "Operation" finds the first component of
// the object that has it; "Component.Operation" names the component too.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Codec.h"
#include "engine/core/Handle.h"

namespace nocta {

class Object;
class Component;
struct OperationInfo;

class World;

// Resolves object paths in the live world (arguments of stored and
// scripted calls); `where` names the caller in messages.
class WorldResolver : public Resolver {
 public:
  WorldResolver(World& w, std::string where) : world_(w), where_(std::move(where)) {}
  Object* FindObject(std::string_view path) override;
  std::string Where() const override { return where_; }
  Content* content() override;

 private:
  World& world_;
  std::string where_;
};

struct OperationTarget {
  Component* component = nullptr;
  const OperationInfo* operation = nullptr;
};

// Finds the operation on `object`; empty target when there is none.
OperationTarget FindOperation(Object& object, std::string_view name);
// Calls it with JSON arguments; argument errors are reported through `r`.
// Returns the operation's result (null when it returns nothing).
Json CallOperation(const OperationTarget& t, const std::vector<Json>& args, Resolver& r);
// Calls a declared operation of `c` by name if `c` exists and declares it;
// nothing when it does not.
std::optional<Json> CallIfDeclared(Component* c, std::string_view operation,
                                   const std::vector<Json>& args = {});

// A stored call: target object, operation name and arguments (a button's
// "onClick" entries). Read from content, it is resolved and checked at once:
// the object must carry the operation, and the arguments must convert to
// its parameters; a press then only makes the call. A binding made in code
// is resolved on its first Invoke.
struct Binding {
  Handle<Object> target;
  std::string operation;
  std::vector<Json> args;  // as written, for the state dump
  // The component and the call with converted arguments, once resolved
  // (empty until then, so a binding made in code as {target, "Op", {}}
  // leaves them out).
  mutable Handle<Component> component{};
  mutable std::function<Json(Component&)> prepared{};
  // Runs it; does nothing if the target or its component is gone.
  void Invoke() const;
};

template <>
struct Codec<Binding> {
  static void Read(Binding& v, const Json& j, Resolver& r);
  static Json Write(const Binding& v);
};

}  // namespace nocta
