#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

namespace game {

class TapToPlace;

// With the grown-ups' tap to place on, a tap on a goal (the cake) does what a tap on the item
// whose turn it is does (the cream knife): the item is picked up and carried there. Off, the
// goal takes no finger at all, so a touch on it lands where it always did.
class TapOnGoal : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<TapOnGoal>& type);

  engine::Ref<TapToPlace> item;

  bool HandlesPointer() const override;
  void OnPointerUp(const engine::PointerEvent& event) override;

 private:
  bool ItemsTurn() const;
};

}  // namespace game
