#include "game/enemy/ClosetsInP.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace nocta {

void ClosetsInP::Describe(TypeBuilder<ClosetsInP>& t) {
  t.field("inPlayer", &ClosetsInP::inPlayer)
      .field("ptransfrom", &ClosetsInP::ptransfrom)
      .op("CheckClosetInP", &ClosetsInP::CheckClosetInP);
}

void ClosetsInP::TriggerEnter(Collider& other) {
  if (!other.object().CompareTag("Player")) return;
  inPlayer = true;
  ptransfrom = &other.object();
}

void ClosetsInP::TriggerLeave(Collider& other) {
  if (!other.object().CompareTag("Player")) return;
  inPlayer = false;
  ptransfrom = nullptr;
}

}  // namespace nocta
