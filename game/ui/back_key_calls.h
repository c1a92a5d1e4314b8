#pragma once

#include "platform/core/component.h"
#include "platform/core/operation_binding.h"
#include "platform/core/type_registry.h"

namespace game {

// What the device's back key does in a scene that has no back button to click: on the main
// menu it asks whether to leave the game. The binding is scene content, like a button's.
class BackKeyCalls : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<BackKeyCalls>& type);

  engine::OperationBinding on_back;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
