#pragma once
// Reflection. Each component class declares its fields and public
// operations once, in Describe():
//
//   class Door : public Component {
//     NOCTA_COMPONENT(Door)
//    public:
//     void Open();
//     float speed = 1;
//   };
//   void Door::Describe(TypeBuilder<Door>& t) {
//     t.field("speed", &Door::speed).op("Open", &Door::Open);
//   }
//
// That one declaration serves the scene loader, button bindings, routines
// and delayed calls started by name, and the headless runner's scripted
// calls and state dump.
#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Codec.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace nocta {

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const Json&, Resolver&)> read;
  std::function<Json(const Component&)> write;
};

struct OperationInfo {
  std::string name;
  size_t arity = 0;
  bool isRoutine = false;
  // Converts the arguments and calls; a routine operation is started on the
  // component. Returns the result as JSON (null for none). Bad arguments are
  // reported through the resolver.
  std::function<Json(Component&, const std::vector<Json>&, Resolver&)> call;
  // Converts the arguments now (bad ones are reported through the resolver)
  // and gives the call to make later with them, as stored calls (button
  // bindings) do: checked when loaded, not when pressed. Object arguments
  // are kept as weak handles (null once the object is gone).
  using Prepared = std::function<Json(Component&)>;
  std::function<Prepared(const std::vector<Json>&, Resolver&)> prepare;
};

struct StaticInfo {
  std::string name;
  std::function<Json()> write;
};

struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  std::vector<StaticInfo> statics;
  bool hasUpdate = false, hasFixedUpdate = false, hasLateUpdate = false;
  // Whether the class hears contacts that go on (the physics step skips the
  // many stays nobody listens to).
  bool hasTriggerStay = false, hasCollisionStay = false;

  const FieldInfo* Field(std::string_view n) const {
    for (auto& f : fields)
      if (f.name == n) return &f;
    return nullptr;
  }
  const OperationInfo* Operation(std::string_view n) const {
    for (auto& o : operations)
      if (o.name == n) return &o;
    return nullptr;
  }
};

// Every component type known by name (filled as types are first used;
// RegisterEngineTypes and the game's registration make them all known).
class TypeRegistry {
 public:
  static const TypeInfo* Find(std::string_view name);
  static const std::vector<const TypeInfo*>& All();
  static void Add(const TypeInfo* info);
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class M, class C>
  TypeBuilder& field(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    // Scene files use these two keys for the component itself.
    assert(std::string_view(name) != "type" && std::string_view(name) != "enabled");
    info_.fields.push_back(FieldInfo{name,
                                     [member](Component& c, const Json& j, Resolver& r) {
                                       Codec<M>::Read(static_cast<T&>(c).*member, j, r);
                                     },
                                     [member](const Component& c) {
                                       return Codec<M>::Write(static_cast<const T&>(c).*member);
                                     }});
    return *this;
  }

  // A number field with a range: a value outside [lo, hi] is refused at
  // load, for fields whose extremes would hang or break a system (an agent
  // as wide as the world).
  template <class M, class C>
  TypeBuilder& field(const char* name, M C::*member, double lo, double hi) {
    static_assert(std::is_base_of_v<C, T> && std::is_arithmetic_v<M>);
    field(name, member);
    info_.fields.back().read = [member, lo, hi](Component& c, const Json& j, Resolver& r) {
      M v{};
      Codec<M>::Read(v, j, r);
      if (!(static_cast<double>(v) >= lo && static_cast<double>(v) <= hi))
        r.Fail("expected a number from " + ShownNumber(lo) + " to " + ShownNumber(hi) + ", got " +
               Shown(j));
      static_cast<T&>(c).*member = v;
    };
    return *this;
  }

  template <class R, class C, class... A>
  TypeBuilder& op(const char* name, R (C::*fn)(A...)) {
    static_assert(std::is_base_of_v<C, T>);
    return AddOperation<R, A...>(name, [fn](T& self, auto&&... a) { return (self.*fn)(a...); });
  }
  template <class R, class C, class... A>
  TypeBuilder& op(const char* name, R (C::*fn)(A...) const) {
    static_assert(std::is_base_of_v<C, T>);
    return AddOperation<R, A...>(name, [fn](T& self, auto&&... a) { return (self.*fn)(a...); });
  }

  template <class V>
  TypeBuilder& statics(const char* name, V* variable) {
    info_.statics.push_back(StaticInfo{name, [variable] { return Codec<V>::Write(*variable); }});
    return *this;
  }

 private:
  // Arguments as stored between preparing and calling: an object pointer is
  // kept as a handle, so a stored call never holds a dangling pointer.
  template <class A>
  using Stored =
      std::conditional_t<std::is_same_v<std::decay_t<A>, Object*>, Handle<Object>, std::decay_t<A>>;
  template <class A, class S>
  static decltype(auto) Pass(S& stored) {
    if constexpr (std::is_same_v<std::decay_t<A>, Object*>)
      return stored.get();
    else
      return (stored);
  }

  template <class R, class... A, class F>
  TypeBuilder& AddOperation(const char* name, F call) {
    OperationInfo o;
    o.name = name;
    o.arity = sizeof...(A);
    o.isRoutine = std::is_same_v<R, Routine>;
    o.prepare = [call](const std::vector<Json>& args, Resolver& r) -> OperationInfo::Prepared {
      if (args.size() != sizeof...(A))
        r.Fail("takes " + std::to_string(sizeof...(A)) + " argument(s), got " +
               std::to_string(args.size()));
      auto values = std::make_shared<std::tuple<Stored<A>...>>();
      Read<A...>(*values, args, r, std::index_sequence_for<A...>{});
      return [call, values](Component& c) {
        auto copy = *values;  // an operation taking a reference cannot change the stored call
        return Invoke<R, A...>(static_cast<T&>(c), call, copy, std::index_sequence_for<A...>{});
      };
    };
    o.call = [prepare = o.prepare](Component& c, const std::vector<Json>& args, Resolver& r) {
      return prepare(args, r)(c);
    };
    info_.operations.push_back(std::move(o));
    return *this;
  }

  template <class... A, class Tuple, size_t... I>
  static void Read(Tuple& values, const std::vector<Json>& args, Resolver& r,
                   std::index_sequence<I...>) {
    (Codec<Stored<A>>::Read(std::get<I>(values), args[I], r), ...);
  }

  template <class R, class... A, class F, class Tuple, size_t... I>
  static Json Invoke(T& self, const F& call, Tuple& values, std::index_sequence<I...>) {
    if constexpr (std::is_same_v<R, Routine>) {
      self.StartRoutine(call(self, Pass<A>(std::get<I>(values))...));
      return nullptr;
    } else if constexpr (std::is_void_v<R>) {
      call(self, Pass<A>(std::get<I>(values))...);
      return nullptr;
    } else {
      return Codec<std::decay_t<R>>::Write(call(self, Pass<A>(std::get<I>(values))...));
    }
  }
  TypeInfo& info_;
};

namespace detail {
template <class T>
const TypeInfo* BuildType() {
  auto* info = new TypeInfo();  // lives for the whole run, like the class itself
  info->name = T::kTypeName;
  if constexpr (!std::is_abstract_v<T>) info->create = [] { return std::make_unique<T>(); };
  info->hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  info->hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
  info->hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
  info->hasTriggerStay = !std::is_same_v<decltype(&T::TriggerStay), void (Component::*)(Collider&)>;
  info->hasCollisionStay =
      !std::is_same_v<decltype(&T::CollisionStay), void (Component::*)(const Collision&)>;
  TypeBuilder<T> b(*info);
  T::Describe(b);
  TypeRegistry::Add(info);
  return info;
}
}  // namespace detail

template <class T>
const TypeInfo& TypeOf() {
  static const TypeInfo* info = detail::BuildType<T>();
  return *info;
}

}  // namespace nocta

// Declares the reflection hooks of a component class. Put it first in the
// class body; what follows it is private until another access specifier.
#define NOCTA_COMPONENT(Class)                          \
 public:                                                \
  static constexpr const char* kTypeName = #Class;      \
  static void Describe(::nocta::TypeBuilder<Class>& t); \
                                                        \
 private:
