#pragma once
// The headless runner's state dump: snapshots of every object, the
// class-level fields and the sounds started, in one JSON file
// ({"scene", "seed", "snapshots": [...]}). Each snapshot goes to the file as
// it is taken, and the file is a whole document after every one, so a long
// run holds none in memory and a run that stops with an error leaves what
// it had.
#include <cstdio>
#include <string>

#include "engine/core/Codec.h"

namespace nocta {

class Engine;

class Dump {
 public:
  // Creates (or empties) the file with no snapshots yet. Throws
  // ContentError when it cannot be written, as Snapshot does.
  Dump(const std::string& file, const std::string& scene, uint64_t seed);
  ~Dump();
  Dump(const Dump&) = delete;
  Dump& operator=(const Dump&) = delete;
  void Snapshot(Engine& engine);
  size_t count() const { return count_; }

  // The state now, as one snapshot.
  static Json Take(Engine& engine);

 private:
  // Writes `text` where the closing brackets stood and puts them after it.
  void Append(const std::string& text);
  std::string file_;
  std::FILE* out_ = nullptr;
  long end_ = 0;  // where the closing "]}" starts
  size_t count_ = 0;
};

// One object as the dump shows it.
Json DescribeObject(const class Object& o);

}  // namespace nocta
