#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace game {

// Wobbles its object's scale like jelly, shake after shake, always around its own scale.
class My_Shaker : public engine::Component {
 public:
  static constexpr double kSeconds = 5;
  static constexpr float kStrength = 0.075f;
  static constexpr int kVibrato = 1;
  static constexpr float kRandomness = 90;

  static void Reflect(engine::TypeBuilder<My_Shaker>& type);

  void Jelly_shake();

 protected:
  void OnStart() override { Jelly_shake(); }
};

}  // namespace game
