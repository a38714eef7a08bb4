#pragma once
// The headless runner's state dump: snapshots of every object, the
// class-level fields and the sounds started, written as one JSON file.
#include <string>

#include "engine/core/Codec.h"

namespace nocta {

class Engine;

class Dump {
 public:
  Dump(std::string scene, uint64_t seed) : scene_(std::move(scene)), seed_(seed) {}
  void Snapshot(Engine& engine);
  // Throws ContentError when the file cannot be written.
  void Write(const std::string& file) const;
  const Json& snapshots() const { return snapshots_; }

 private:
  std::string scene_;
  uint64_t seed_;
  Json snapshots_ = Json::array();
};

// One object as the dump shows it.
Json DescribeObject(const class Object& o);

}  // namespace nocta
