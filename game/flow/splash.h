#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/ui/image.h"

namespace game {

// The start-up splash: fills its bar over three seconds, then opens the main menu.
class Splash : public engine::Component {
 public:
  static constexpr double kFillSeconds = 3;

  static void Reflect(engine::TypeBuilder<Splash>& type);

  engine::Ref<engine::Image> fillbar;

 protected:
  void OnStart() override;
};

}  // namespace game
