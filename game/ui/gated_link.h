#pragma once

#include "platform/core/component.h"
#include "platform/core/operation_binding.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

namespace game {

class GrownUpsGate;

// A way out of the game (a store page, a web page) that a grown-up opens: the button that
// carries it is bound to Open, which asks the gate's question; the right answer calls `link`.
class GatedLink : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<GatedLink>& type);

  engine::Ref<GrownUpsGate> gate;
  engine::OperationBinding link;

  void Open();
};

}  // namespace game
