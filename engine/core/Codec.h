#pragma once
// How a field or argument value moves between JSON (scene files, scripted
// calls, button bindings, the state dump) and C++. Specialise Codec<T> for a
// new kind of value; Read reports bad content through the resolver, which
// names the file, the object path and the field.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace nocta {

using Json = nlohmann::json;
class Object;
class Content;

// Input echoed in a message is cut to a few dozen characters, so a huge
// value cannot make a huge message.
constexpr size_t kShownInput = 48;
// A text in quotes, cut.
std::string Quoted(std::string_view s);
// A JSON value as written, cut (large arrays and objects are abridged).
std::string Shown(const Json& j);
// A number as a person writes it (0.01, 5, 1e+06).
std::string ShownNumber(double d);
// An object path for messages: long paths keep their start and end.
std::string ShownPath(std::string_view path);

// Broken content: a scene, prefab or timeline that cannot be used as it is.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Looks up what a value refers to while content is read.
class Resolver {
 public:
  virtual ~Resolver() = default;
  // An object by path ("/Root/Child"); nullptr when nothing has that path.
  virtual Object* FindObject(std::string_view path) = 0;
  // Where we are, for messages: "file: /Object/Path: field".
  virtual std::string Where() const = 0;
  // The content that prefab names are looked up in (null: none).
  virtual Content* content() { return nullptr; }
  [[noreturn]] void Fail(const std::string& message) const {
    throw ContentError(WhereWithin() + ": " + message);
  }
  // Names a part of a value while it is read (".openingSpeed" of a
  // record, "[2]" of an array), so a message names the part
  // ("DoorKitDoor.controls.openingSpeed"), not only the whole field.
  class Within {
   public:
    Within(Resolver& r, std::string_view part) : r_(r), size_(r.within_.size()) {
      r_.within_ += part;
    }
    ~Within() { r_.within_.resize(size_); }
    Within(const Within&) = delete;
    Within& operator=(const Within&) = delete;

   private:
    Resolver& r_;
    size_t size_;
  };
  void Expect(bool ok, const char* what, const Json& got) const {
    if (!ok) Fail(std::string("expected ") + what + ", got " + Shown(got));
  }

 protected:
  // Where() with the record fields being read; a resolver whose place goes
  // on after the field puts them right after it.
  virtual std::string WhereWithin() const { return Where() + within_; }
  const std::string& within() const { return within_; }

 private:
  std::string within_;
};

template <class T, class Enable = void>
struct Codec;

template <>
struct Codec<bool> {
  static void Read(bool& v, const Json& j, Resolver& r) {
    r.Expect(j.is_boolean(), "true or false", j);
    v = j.get<bool>();
  }
  static Json Write(const bool& v) { return v; }
};

// Numbers are read within the range of their field's type: a whole number
// that does not fit is refused rather than wrapped, and so is a number
// beyond the range of a float (it would become infinite).
namespace detail {
template <class T>
bool WholeNumberFits(const Json& j, T& out) {
  using L = std::numeric_limits<T>;
  if (j.is_number_unsigned()) {
    uint64_t u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(L::max())) return false;
    out = static_cast<T>(u);
    return true;
  }
  if (!j.is_number_integer()) return false;
  int64_t i = j.get<int64_t>();
  if constexpr (std::is_unsigned_v<T>) {
    if (i < 0 || static_cast<uint64_t>(i) > static_cast<uint64_t>(L::max())) return false;
  } else {
    if (i < static_cast<int64_t>(L::min()) || i > static_cast<int64_t>(L::max())) return false;
  }
  out = static_cast<T>(i);
  return true;
}
}  // namespace detail

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(T& v, const Json& j, Resolver& r) {
    r.Expect(j.is_number_integer(), "a whole number", j);
    if (!detail::WholeNumberFits(j, v))
      r.Fail("expected a whole number from " + std::to_string(std::numeric_limits<T>::min()) +
             " to " + std::to_string(std::numeric_limits<T>::max()) + ", got " + Shown(j));
  }
  static Json Write(const T& v) { return v; }
};

// Enumerations are read by name (or by number, as the state dump writes
// them): declare the names once, next to the enumeration, with
// NOCTA_NAMED_ENUM(Type, "first", "second", ...) for values 0 ... N-1.
template <class E, size_t N>
struct NamedEnumCodec {
  static void Read(E& v, const Json& j, Resolver& r, const std::array<const char*, N>& names) {
    size_t i = 0;
    if (detail::WholeNumberFits(j, i) && i < N) {
      v = static_cast<E>(i);
      return;
    }
    if (j.is_string())
      for (i = 0; i < N; ++i)
        if (j.get_ref<const std::string&>() == names[i]) {
          v = static_cast<E>(i);
          return;
        }
    std::string list;
    for (i = 0; i < N; ++i) list += (i ? ", " : "") + std::string("\"") + names[i] + "\"";
    r.Fail("expected one of " + list + " (or 0 ... " + std::to_string(N - 1) + "), got " +
           Shown(j));
  }
  static Json Write(E v, const std::array<const char*, N>& names) {
    auto i = static_cast<size_t>(v);
    return i < N ? Json(names[i]) : Json(static_cast<int64_t>(v));
  }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> {
  // Without names nothing bounds the values a file may give.
  static_assert(!std::is_enum_v<T>,
                "declare the enumeration's names with NOCTA_NAMED_ENUM(Type, \"name\", ...)");
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(T& v, const Json& j, Resolver& r) {
    r.Expect(j.is_number(), "a number", j);
    double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
      r.Fail("number out of range: " + Shown(j));
    v = static_cast<T>(d);
  }
  static Json Write(const T& v) { return v; }
};

template <>
struct Codec<std::string> {
  static void Read(std::string& v, const Json& j, Resolver& r) {
    r.Expect(j.is_string(), "a text", j);
    v = j.get<std::string>();
  }
  static Json Write(const std::string& v) { return v; }
};

template <>
struct Codec<Vec2> {
  static void Read(Vec2& v, const Json& j, Resolver& r) {
    r.Expect(j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number(), "[x, y]", j);
    Codec<float>::Read(v.x, j[0], r);
    Codec<float>::Read(v.y, j[1], r);
  }
  static Json Write(const Vec2& v) { return Json::array({v.x, v.y}); }
};

template <>
struct Codec<Vec3> {
  static void Read(Vec3& v, const Json& j, Resolver& r) {
    r.Expect(
        j.is_array() && j.size() == 3 && j[0].is_number() && j[1].is_number() && j[2].is_number(),
        "[x, y, z]", j);
    Codec<float>::Read(v.x, j[0], r);
    Codec<float>::Read(v.y, j[1], r);
    Codec<float>::Read(v.z, j[2], r);
  }
  static Json Write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
};

// Colours: [r, g, b], [r, g, b, a] (0 ... 1) or "#rrggbb" / "#rrggbbaa".
template <>
struct Codec<Color> {
  static void Read(Color& v, const Json& j, Resolver& r);
  static Json Write(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
};

template <class T>
struct Codec<std::vector<T>> {
  static void Read(std::vector<T>& v, const Json& j, Resolver& r) {
    r.Expect(j.is_array(), "an array", j);
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      Resolver::Within within(r, "[" + std::to_string(i) + "]");
      Codec<T>::Read(v[i], j[i], r);
    }
  }
  static Json Write(const std::vector<T>& v) {
    Json a = Json::array();
    for (auto& e : v) a.push_back(Codec<T>::Write(e));
    return a;
  }
};

template <class T, size_t N>
struct Codec<std::array<T, N>> {
  static void Read(std::array<T, N>& v, const Json& j, Resolver& r) {
    r.Expect(j.is_array() && j.size() == N, ("an array of " + std::to_string(N)).c_str(), j);
    for (size_t i = 0; i < N; ++i) Codec<T>::Read(v[i], j[i], r);
  }
  static Json Write(const std::array<T, N>& v) {
    Json a = Json::array();
    for (auto& e : v) a.push_back(Codec<T>::Write(e));
    return a;
  }
};

// References to objects by path; null means "not set".
Object* ReadObjectPath(const Json& j, Resolver& r);
Json WriteObjectPath(const Object* o);

template <>
struct Codec<Handle<Object>> {
  static void Read(Handle<Object>& v, const Json& j, Resolver& r);
  static Json Write(const Handle<Object>& v);
};

template <>
struct Codec<Object*> {
  static void Read(Object*& v, const Json& j, Resolver& r) { v = ReadObjectPath(j, r); }
  static Json Write(Object* const& v) { return WriteObjectPath(v); }
};

// A reference to a component: the path of the object that carries it; the
// field's type says which component.
Component* FindComponentOn(Object* o, bool (*matches)(Component*));
template <class C>
struct Codec<Handle<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static void Read(Handle<C>& v, const Json& j, Resolver& r) {
    Object* o = ReadObjectPath(j, r);
    if (!o) {
      v = nullptr;
      return;
    }
    auto* c = dynamic_cast<C*>(
        FindComponentOn(o, [](Component* x) { return dynamic_cast<C*>(x) != nullptr; }));
    if (!c)
      r.Fail("object " + ShownPath(j.get_ref<const std::string&>()) + " carries no " +
             C::kTypeName);
    v = c;
  }
  static Json Write(const Handle<C>& v) {
    return WriteObjectPath(v ? &static_cast<Component*>(v.get())->object() : nullptr);
  }
};

}  // namespace nocta

// Declares Codec<E> for an enumeration whose values are 0 ... N-1 in the
// order of the names given. Use it at namespace scope, outside any namespace.
#define NOCTA_NAMED_ENUM(E, ...)                                                         \
  template <>                                                                            \
  struct nocta::Codec<E> {                                                               \
    static constexpr std::array kNames{__VA_ARGS__};                                     \
    using Named = nocta::NamedEnumCodec<E, kNames.size()>;                               \
    static void Read(E& v, const Json& j, Resolver& r) { Named::Read(v, j, r, kNames); } \
    static Json Write(const E& v) { return Named::Write(v, kNames); }                    \
  };
