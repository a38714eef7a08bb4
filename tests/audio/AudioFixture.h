#pragma once
// A headless engine with one audio source on a silent clip of known length,
// stepped by frames of 1/60 s.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"

namespace nocta::test {

struct AudioFixture : ::testing::Test {
  Engine engine;
  // Exact lengths, and nothing to synthesise.
  AudioClip twoSeconds{"two", 1000, std::vector<float>(2000)};
  AudioClip halfSecond{"half", 1000, std::vector<float>(500)};
  AudioSource* source = nullptr;

  void SetUp() override {
    source = &engine.world().CreateObject("Speaker")->AddComponent<AudioSource>();
    source->clip = &twoSeconds;
  }
  double Now() { return engine.time().time; }
  // Runs frames until `s` more seconds of engine time have passed.
  void Run(double s) {
    double until = Now() + s - 1e-9;
    while (Now() < until) engine.Frame(1.0f / 60);
  }
};

}  // namespace nocta::test
