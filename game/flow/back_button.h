#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace game {

// A back button for any scene: the cake selection goes back to the main menu, every other
// scene to the cake selection.
class BackButton : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<BackButton>& type);

  void ButtonClicked();
};

}  // namespace game
