/*
 * Turns a release over the goal into a press and a release on the item's Drag, as a tap on the
 * item would.
 */
#include "game/drag/tap_on_goal.h"

#include "game/drag/drag.h"
#include "game/drag/tap_to_place.h"
#include "platform/core/object.h"
#include "platform/physics/box_collider.h"

namespace game {

void TapOnGoal::Reflect(engine::TypeBuilder<TapOnGoal>& type) {
  type.Field("item", &TapOnGoal::item).Required().NeedsOnObject<engine::BoxCollider>();
}

bool TapOnGoal::HandlesPointer() const {
  const TapToPlace* placer = item.get();
  return placer && placer->IsOn();
}

void TapOnGoal::OnPointerUp(const engine::PointerEvent&) {
  // HandlesPointer is asked first because it also rules out a null item, which ItemsTurn
  // dereferences unchecked.
  if (!HandlesPointer() || !ItemsTurn()) return;
  Drag& drag = *item->object().GetComponent<Drag>();
  drag.HandlePress();
  drag.HandleRelease();
}

bool TapOnGoal::ItemsTurn() const {
  // The item's collider is on only while it waits for its turn's finger.
  const engine::BoxCollider* collider = item->object().GetComponent<engine::BoxCollider>();
  // The collider stays on during a carry, so it alone can't tell a waiting item from one on its
  // way.
  return collider && collider->IsActiveAndEnabled() && !item->Carrying();
}

}  // namespace game
