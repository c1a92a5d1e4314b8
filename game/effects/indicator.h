#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace game {

// Lets a hint hide itself: its animation calls ON_END when it has pointed long enough.
class Indicator : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<Indicator>& type);

  void ON_END();
};

}  // namespace game
