/*
 * Carries out a component's requests by passing them, through its object, to the World's routines,
 * delayed calls and trace. Object::Attach must have set the owning object first, since world()
 * dereferences it unchecked. The enabled flag, liveness and the hierarchy together decide whether
 * a routine may start.
 */
#include "platform/core/component.h"

#include "platform/core/object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

bool Component::IsActiveAndEnabled() const {
  return enabled_ && IsAlive() && object_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled || !IsAlive()) return;
  enabled_ = enabled;
  // Before creation or under an inactive object only the flag changes; Object::PropagateActive
  // reads it when the object's activity flips.
  if (!created_ || !object_->ActiveInHierarchy()) return;
  if (enabled) {
    world().Enable(*this);
  } else {
    world().Disable(*this);
  }
}

RoutineId Component::StartRoutine(Routine routine) {
  if (!IsActiveAndEnabled()) return 0;  // an inactive object runs no routines
  return world().routines().Start(this, std::move(routine), world().clock().Now());
}

void Component::StopRoutine(RoutineId id) { world().routines().Stop(id); }
void Component::StopAllRoutines() { world().routines().StopAll(this); }

void Component::Invoke(const std::string& name, double delay) {
  World& w = world();
  Ref<Component> self(this);
  // The name is looked up only when the call falls due, so an unknown one is logged then; with the
  // clock at 12 and a delay of 0.5 that is at 12.5.
  w.delayed_calls().Schedule(this, name, w.clock().Now() + delay, [self, name] {
    if (Component* c = self.get()) c->CallOperation(name);
  });
}

bool Component::CallOperation(const std::string& name) {
  const OperationInfo* op = type_ ? type_->FindOperation(name) : nullptr;
  if (!op) {
    world().trace().Emit("log", {{"line", (type_ ? type_->name : std::string("component")) +
                                              " has no operation \"" + name + "\""}});
    return false;
  }
  op->call(*this, {});
  return true;
}

}  // namespace engine
