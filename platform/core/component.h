#pragma once

#include <string>

#include "platform/core/ref.h"
#include "platform/time/routine.h"
#include "platform/time/routine_scheduler.h"

namespace engine {

class Object;
class Transform;
class World;
class BoxCollider;
class OwnedTweens;
struct TypeInfo;
struct PointerEvent;

// Behaviour attached to an object. The World drives the lifecycle: OnCreate when the scene is
// built, OnEnable each time the component becomes active and enabled, OnStart once before its
// first frame while active and enabled, OnDisable, OnDestroy.
class Component : public Lifetime {
 public:
  Component() = default;
  virtual ~Component() = default;

  Object& object() const { return *object_; }
  Transform& transform() const;
  World& world() const;
  const TypeInfo* type() const { return type_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // Starts a step routine owned by this component. Its first step runs now.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Tweens that belong to this component; World::tweens() makes tweens that belong to no one.
  // The tween module, above this one, makes them: a caller includes
  // "platform/tween/owned_tweens.h".
  OwnedTweens Tweens();

  // Calls this component's own operation `name` after `delay` seconds of game time.
  void Invoke(const std::string& name, double delay);

  // Calls an operation of this component's type by name; false (with a log line) if it has none.
  bool CallOperation(const std::string& name);

  // Pointer calls, for components on an object with an enabled collider.
  virtual bool HandlesPointer() const { return false; }
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerDrag(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  // Trigger calls: another collider began to overlap, or still overlaps at a physics step.
  virtual void OnTriggerEnter(BoxCollider&) {}
  virtual void OnTriggerStay(BoxCollider&) {}

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnUpdate(double) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Called by a component type that needs OnUpdate each frame; most do not.
  void WantUpdates() { wants_update_ = true; }

 private:
  friend class Object;
  friend class World;

  Object* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool start_queued_ = false;
  bool wants_update_ = false;
  // Whether OnEnable ran without a matching OnDisable yet.
  bool live_enabled_ = false;
};

}  // namespace engine
