#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace game {

// Receives the event that the egg-breaking animation raises; the crack itself needs nothing
// more, so the event only marks the moment.
class EggBreakingAnimationCallBack : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<EggBreakingAnimationCallBack>& type) {
    type.Operation("EGG_BREAK_CALLBACK", &EggBreakingAnimationCallBack::EGG_BREAK_CALLBACK);
  }

  void EGG_BREAK_CALLBACK() {}
};

}  // namespace game
