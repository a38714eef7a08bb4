/*
 * Keeps component types in one list and searches it linearly by name; with duplicate names the
 * first added is found.
 */
#include "engine/core/TypeInfo.h"

namespace nocta {

// A function-local static exists before its first use, even when types register during static
// initialization.
static std::vector<const TypeInfo*>& Types() {
  static std::vector<const TypeInfo*> types;
  return types;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  for (auto* t : Types())
    if (t->name == name) return t;
  return nullptr;
}

const std::vector<const TypeInfo*>& TypeRegistry::All() { return Types(); }

void TypeRegistry::Add(const TypeInfo* info) { Types().push_back(info); }

}  // namespace nocta
