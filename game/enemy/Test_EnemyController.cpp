#include "game/enemy/Test_EnemyController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/nav/NavAgent.h"

namespace nocta {

void Test_EnemyController::Describe(TypeBuilder<Test_EnemyController>& t) {
  t.field("target", &Test_EnemyController::target)
      .field("dst", &Test_EnemyController::dst)
      .field("arrived", &Test_EnemyController::arrived);
}

void Test_EnemyController::Started() {
  agent = object().GetComponent<NavAgent>();
  animator = object().GetComponent<Animator>();
  dst = Random::Range(0, static_cast<int>(target.size()));
}

void Test_EnemyController::Update() {
  if (dst >= static_cast<int>(target.size()) || !target[static_cast<size_t>(dst)]) return;
  Vec3 goal = target[static_cast<size_t>(dst)]->transform().position();
  if (!arrived && agent) agent->SetDestination(goal);
  if (Distance(transform().position(), goal) < kArriveDistance) {
    arrived = true;
    if (animator) animator->SetTrigger("isIdle");
  }
}

}  // namespace nocta
