#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace game {

// Jiggles its object's rotation, a swing of up to 10 degrees, one shake a second without end.
class My_RotationShaker : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<My_RotationShaker>& type);

  void Jelly_shake();

 protected:
  void OnStart() override { Jelly_shake(); }
};

}  // namespace game
