#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace game {

// Spins its object steadily at 50 degrees a second while it throbs up to 1.2 and back.
class SpinRotation : public engine::Component {
 public:
  static constexpr float kSpinTarget = 350;  // degrees; each loop turns the short way there
  static constexpr float kSpinSpeed = 50;    // degrees a second
  static constexpr float kThrobScale = 1.2f;
  static constexpr float kThrobSpeed = 1;  // scale units a second

  static void Reflect(engine::TypeBuilder<SpinRotation>&) {}

 protected:
  void OnStart() override;
};

}  // namespace game
