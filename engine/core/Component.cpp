#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace nocta {

Component::~Component() { HandleTable::Release(id_); }

const Services& ServicesOf(const Component& c) { return c.object().world().services(); }

Transform& Component::transform() const { return object_->transform(); }

void Component::SetEnabled(bool e) {
  if (enabled_ == e || destroyed_) return;
  enabled_ = e;
  object_->world().ComponentEnableChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_->activeInHierarchy();
}

void Component::StartRoutine(Routine r, bool survivesDeactivation) {
  if (destroyed_) return;
  object_->world().routines().Start(*this, std::move(r), survivesDeactivation);
}

bool Component::StartRoutine(std::string_view operation) {
  const OperationInfo* op = type_->Operation(operation);
  if (!op || !op->isRoutine || op->arity != 0) {
    Log::Error(std::string(type_->name) + " has no routine " + std::string(operation));
    return false;
  }
  struct NoPaths : Resolver {
    Object* FindObject(std::string_view) override { return nullptr; }
    std::string Where() const override { return "routine"; }
  } r;
  op->call(*this, {}, r);
  return true;
}

void Component::StopAllRoutines() { object_->world().routines().StopOwnedBy(*this, false); }

namespace {
Routine CallAfter(Component* self, const OperationInfo* op, double seconds) {
  co_await Seconds(seconds);
  struct NoPaths : Resolver {
    Object* FindObject(std::string_view) override { return nullptr; }
    std::string Where() const override { return "delayed call"; }
  } r;
  op->call(*self, {}, r);
}
}  // namespace

void Component::CallLater(std::string_view operation, double seconds) {
  const OperationInfo* op = type_->Operation(operation);
  if (!op || op->arity != 0) {
    Log::Error(std::string(type_->name) + " has no operation " + std::string(operation));
    return;
  }
  StartRoutine(CallAfter(this, op, seconds), true);
}

}  // namespace nocta
