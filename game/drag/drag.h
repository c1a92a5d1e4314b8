#pragma once

#include "game/drag/notification.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"

namespace engine {
class BoxCollider;
}

namespace game {

class TapToPlace;

// An item the player carries with a finger: the grabbed point stays under the finger, and a
// release sends the item back to where it was picked up with a short hop. Reaching a goal is
// the kinds' business: each reacts to its own contact and switches dragging off, which makes
// press, drag and release do nothing from then on. With the grown-ups' tap to place on, a
// release carries the item to its goal instead (TapToPlace, on the same object).
class Drag : public engine::Component {
 public:
  static constexpr float kReturnHopHeight = 1.5f;
  static constexpr double kReturnSeconds = 0.5;

  static void Reflect(engine::TypeBuilder<Drag>& type);

  bool is_dragable = true;
  bool is_allowed_to_return = true;
  // Added to the pointer at the press only, in screen pixels with y up: (0, -100) carries the
  // item 100 pixels above the finger.
  engine::Vec2 offsetValue{0, 0};
  engine::Vec3 old_position{0, 0, 0};
  // Only z is read: the depth of the pointer's point in the world.
  engine::Vec3 screenPoint{0, 0, 0};
  engine::Vec3 offset{0, 0, 0};

  Notification ActionDownEvent;
  Notification ActionMoveEvent;
  Notification ActionUpEvent;

  virtual void HandlePress();
  virtual void HandleDrag();
  virtual void HandleRelease();
  void _rem_event_function();

  // The return of a release: the collider off, a hop back to `old_position`, the collider on.
  void Return();
  // On its way to the goal by itself (the grown-ups' tap to place): it takes no finger.
  bool IsCarried() const;

  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const engine::PointerEvent&) override { HandlePress(); }
  void OnPointerDrag(const engine::PointerEvent&) override { HandleDrag(); }
  void OnPointerUp(const engine::PointerEvent&) override { HandleRelease(); }

 protected:
  // Whether press, drag and release do anything now: draggable, and not carried to its goal.
  bool TakesTheFinger() const { return is_dragable && !IsCarried(); }
  // The goal was reached: no more pointer, no more contacts.
  void Capture();
  // A contact with the goal named `goal` captures the item; any other contact changes nothing.
  bool ReachesGoal(const engine::BoxCollider& other, const char* goal);
  engine::BoxCollider& Collider() const;

 private:
  // The item's tap to place, while the grown-ups have it on.
  TapToPlace* Placer() const;
  engine::Vec3 PointerInWorld(engine::Vec2 shift) const;
};

}  // namespace game
