#include "game/player/AnimationTest.h"

#include "engine/anim/Animator.h"
#include "engine/core/Input.h"

namespace nocta {

void AnimationTest::Describe(TypeBuilder<AnimationTest>& t) {
  t.field("animator", &AnimationTest::animator);
}

void AnimationTest::Update() {
  static constexpr struct {
    const char* key;
    const char* trigger;
  } kKeys[] = {
      {"a", "isIdle"}, {"s", "isWalk"}, {"d", "isView"}, {"f", "isAttack"}, {"g", "isSad"}};
  Animator* a = animator.get();
  if (!a) return;
  const Input& input = service<Input>();
  for (const auto& k : kKeys)
    if (input.KeyDown(k.key)) a->SetTrigger(k.trigger);
}

}  // namespace nocta
