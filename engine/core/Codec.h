#pragma once
// How a field or argument value moves between JSON (scene files, scripted
// calls, button bindings, the state dump) and C++. Specialise Codec<T> for a
// new kind of value; Read reports bad content through the resolver, which
// names the file, the object path and the field.
#include <array>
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
    throw ContentError(Where() + ": " + message);
  }
  void Expect(bool ok, const char* what, const Json& got) const {
    if (!ok) Fail(std::string("expected ") + what + ", got " + Shown(got));
  }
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

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(T& v, const Json& j, Resolver& r) {
    r.Expect(j.is_number_integer(), "a whole number", j);
    v = j.get<T>();
  }
  static Json Write(const T& v) { return v; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void Read(T& v, const Json& j, Resolver& r) {
    r.Expect(j.is_number_integer(), "a whole number (enumeration value)", j);
    v = static_cast<T>(j.get<int>());
  }
  static Json Write(const T& v) { return static_cast<int>(v); }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(T& v, const Json& j, Resolver& r) {
    r.Expect(j.is_number(), "a number", j);
    v = j.get<T>();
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
    v = {j[0].get<float>(), j[1].get<float>()};
  }
  static Json Write(const Vec2& v) { return Json::array({v.x, v.y}); }
};

template <>
struct Codec<Vec3> {
  static void Read(Vec3& v, const Json& j, Resolver& r) {
    r.Expect(
        j.is_array() && j.size() == 3 && j[0].is_number() && j[1].is_number() && j[2].is_number(),
        "[x, y, z]", j);
    v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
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
    for (size_t i = 0; i < j.size(); ++i) Codec<T>::Read(v[i], j[i], r);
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
