/*
 * Carries an object with the pointer from press to release and raises an event for listeners on
 * the way. Press stores the grab offset and the starting position; drag reads the first and the
 * return hop the second, so a press has to come before either. Release hands the item to the
 * placer, sends it back or leaves it where it was dropped.
 */
#include "game/drag/drag.h"

#include "game/drag/tap_to_place.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/input/camera.h"
#include "platform/input/pointer_input.h"
#include "platform/physics/box_collider.h"
#include "platform/tween/owned_tweens.h"
#include "platform/tween/tween_engine.h"

namespace game {

void Drag::Reflect(engine::TypeBuilder<Drag>& type) {
  type.Field("is_dragable", &Drag::is_dragable)
      .Field("is_allowed_to_return", &Drag::is_allowed_to_return)
      .Field("offsetValue", &Drag::offsetValue)
      .Field("old_position", &Drag::old_position)
      .Field("screenPoint", &Drag::screenPoint)
      .Field("offset", &Drag::offset)
      .Operation("HandlePress", &Drag::HandlePress)
      .Operation("HandleDrag", &Drag::HandleDrag)
      .Operation("HandleRelease", &Drag::HandleRelease)
      .Operation("_rem_event_function", &Drag::_rem_event_function)
      .NeedsOnObject<engine::BoxCollider>();
}

void Drag::HandlePress() {
  if (!TakesTheFinger()) return;
  const engine::Vec3 position = transform().Position();
  // With offsetValue at zero, an item at x = 3 grabbed by a pointer at world x = 2 gets an offset
  // of 1, so a pointer at 5 puts it at 6.
  offset = position - PointerInWorld(offsetValue);
  ActionDownEvent.Raise();
  // Read after the event, so if a listener moves the item, the return leads to the new place.
  old_position = transform().Position();
}

void Drag::HandleDrag() {
  if (!TakesTheFinger()) return;
  transform().SetPosition(PointerInWorld({0, 0}) + offset);
  ActionMoveEvent.Raise();
}

void Drag::HandleRelease() {
  if (!TakesTheFinger()) return;
  // Let go short of the goal with tap to place on, the item goes there by itself: no wrong move.
  if (TapToPlace* placer = Placer()) {
    placer->Carry();
    return;
  }
  ActionUpEvent.Raise();
  if (!is_allowed_to_return) return;
  Return();
}

void Drag::Return() {
  // No press and no contact on the way back: a drop short of the goal cannot reach it.
  Collider().SetEnabled(false);
  Tweens().Jump(transform(), old_position, kReturnHopHeight, 1, kReturnSeconds).OnComplete([this] {
    Collider().SetEnabled(true);
  });
}

void Drag::_rem_event_function() { ActionMoveEvent.Raise(); }

bool Drag::IsCarried() const {
  const TapToPlace* placer = object().GetComponent<TapToPlace>();
  return placer && placer->Carrying();
}

// A carry is stopped even when tap to place is off, because the component is looked up directly
// and not through Placer.
void Drag::Capture() {
  is_dragable = false;
  Collider().SetEnabled(false);
  if (TapToPlace* placer = object().GetComponent<TapToPlace>()) placer->Stop();
}

// A match has a side effect: the item is captured before true is returned, so the caller's own
// move starts with the collider already off.
bool Drag::ReachesGoal(const engine::BoxCollider& other, const char* goal) {
  if (other.object().Name() != goal) return false;
  Capture();
  return true;
}

engine::BoxCollider& Drag::Collider() const {
  return *object().GetComponent<engine::BoxCollider>();
}

TapToPlace* Drag::Placer() const {
  TapToPlace* placer = object().GetComponent<TapToPlace>();
  return placer && placer->IsOn() ? placer : nullptr;
}

// A pointer at y = 400 with a shift of 50 is read at y = 350, higher on the screen.
engine::Vec3 Drag::PointerInWorld(engine::Vec2 shift) const {
  const engine::Vec2 pointer = world().input().Position();
  // Screen pixels run down; the shift is authored with y up.
  return world().camera().ScreenToWorld({pointer.x + shift.x, pointer.y - shift.y}, screenPoint.z);
}

}  // namespace game
