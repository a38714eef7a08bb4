#pragma once
// An engine stepped by hand, for tween tests. Frames default to 0.25 s so
// progress lands on exact binary fractions.
#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace nocta::test {

struct TweenFixture : ::testing::Test {
  Engine engine;
  Tweens& tweens = engine.tweens();

  void Frames(int n, float dt = 0.25f) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
  Transform& NewTransform(const char* name = "t") {
    return engine.world().CreateObject(name)->transform();
  }
};

}  // namespace nocta::test
