#pragma once
// Engine time, as the frame sees it. Inside a physics step deltaTime reads
// as the fixed step, as gameplay code expects.
#include <cstdint>

namespace nocta {

struct Time {
  static constexpr float kFixedStep = 0.02f;  // 50 physics steps a second

  double time = 0;        // scaled seconds since start
  double realTime = 0;    // unscaled seconds since start
  double sceneStart = 0;  // `time` when the active scene was loaded
  float deltaTime = 0;    // of this frame (the fixed step inside fixed updates)
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = kFixedStep;
  float timeScale = 1;
  uint64_t frame = 0;
  bool inFixedStep = false;

  double timeSinceSceneLoad() const { return time - sceneStart; }
};

}  // namespace nocta
