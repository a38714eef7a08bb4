#pragma once
// Scene files name enumeration values ("point", "cylinder") rather than
// number them; a name that is not in the list is broken content and fails
// with the names that would have been accepted. Numbers are still read, so
// a value written by the state dump reads back.
#include <array>
#include <string>

#include "engine/core/TypeInfo.h"

namespace nocta {

template <class E, size_t N>
struct NamedEnumCodec {
  static void Read(E& v, const Json& j, Resolver& r, const std::array<const char*, N>& names) {
    if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() < static_cast<int>(N)) {
      v = static_cast<E>(j.get<int>());
      return;
    }
    if (j.is_string())
      for (size_t i = 0; i < N; ++i)
        if (j.get<std::string>() == names[i]) {
          v = static_cast<E>(i);
          return;
        }
    std::string list;
    for (size_t i = 0; i < N; ++i) list += (i ? ", " : "") + std::string("\"") + names[i] + "\"";
    r.Fail("expected one of " + list + ", got " + j.dump());
  }
  static Json Write(E v, const std::array<const char*, N>& names) {
    auto i = static_cast<size_t>(v);
    return i < N ? Json(names[i]) : Json(static_cast<int>(v));
  }
};

}  // namespace nocta

// Declares Codec<E> for an enumeration whose values are 0 ... N-1 in the
// order of the names given.
#define NOCTA_NAMED_ENUM(E, ...)                                                         \
  template <>                                                                            \
  struct nocta::Codec<E> {                                                               \
    static constexpr std::array kNames{__VA_ARGS__};                                     \
    using Named = nocta::NamedEnumCodec<E, kNames.size()>;                               \
    static void Read(E& v, const Json& j, Resolver& r) { Named::Read(v, j, r, kNames); } \
    static Json Write(const E& v) { return Named::Write(v, kNames); }                    \
  };
