#include <gtest/gtest.h>

#include "engine/Engine.h"

TEST(Smoke, EngineRuns) {
  nocta::Engine e;
  e.Frame(1.0f / 60);
  EXPECT_EQ(e.time().frame, 1u);
}
