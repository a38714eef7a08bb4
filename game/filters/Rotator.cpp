#include "game/filters/Rotator.h"

#include "engine/core/Noise.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace nocta::WaterColorFilterSystem {

void Rotator::Describe(TypeBuilder<Rotator>& t) {
  t.field("speed", &Rotator::speed).field("freq", &Rotator::freq);
}

float Rotator::Noise(float x, float y) { return 2 * PerlinNoise(x, y) - 1; }

void Rotator::Update() {
  const Time& time = service<Time>();
  float a = time.deltaTime * speed;
  float t = static_cast<float>(time.timeSinceSceneLoad()) * freq;
  Vec3 angles{a * Noise(t, 0), a * Noise(t, 10), a * Noise(t, 20)};
  transform().SetLocalRotation(transform().localRotation() * Quat::Euler(angles));
}

}  // namespace nocta::WaterColorFilterSystem
