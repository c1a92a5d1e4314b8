#pragma once

#include <array>

#include "platform/assets/assets.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/time/routine.h"

namespace game {

// The order-note scene: a phone rings, a pen writes, an order note appears, and after eight
// seconds the cake selection opens by itself. The player does nothing here.
class Order : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<Order>& type);

  engine::Ref<engine::Object> order;  // the note's Image, hidden at the start
  engine::Ref<engine::Object> pen;    // its Animator, disabled at the start, writes once enabled
  engine::Ref<engine::Object> vib;    // the ringing phone's vibration, hidden at the start
  std::array<const engine::Sprite*, 3> orderSprite{};

 protected:
  void OnStart() override;

 private:
  engine::Routine NoteOrder();
};

}  // namespace game
