/*
 * Hooks the two authored binding lists onto the notifications of the Drag on the same object, and
 * unhooks them by the ids kept at creation.
 */
#include "game/drag/drag_answers.h"

#include "game/drag/call_bindings.h"
#include "game/drag/drag.h"
#include "platform/core/object.h"

namespace game {

void DragAnswers::Reflect(engine::TypeBuilder<DragAnswers>& type) {
  type.Field("onPickup", &DragAnswers::onPickup)
      .Field("onDropShort", &DragAnswers::onDropShort)
      .NeedsOnObject<Drag>();
}

void DragAnswers::OnCreate() {
  Drag* item = object().GetComponent<Drag>();
  if (!item) return;
  item_ = item;
  down_ = item->ActionDownEvent.Add([this] { CallBindings(onPickup, *this); });
  up_ = item->ActionUpEvent.Add([this] { CallBindings(onDropShort, *this); });
}

void DragAnswers::OnDestroy() {
  // Both callbacks capture this, so they must leave the item's lists before this component goes; a
  // null item has nothing to unhook.
  if (Drag* item = item_.get()) {
    item->ActionDownEvent.Remove(down_);
    item->ActionUpEvent.Remove(up_);
  }
}

}  // namespace game
