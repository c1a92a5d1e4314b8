#pragma once

#include <vector>

#include "game/drag/call_bindings.h"
#include "platform/core/component.h"
#include "platform/core/operation_binding.h"
#include "platform/core/type_registry.h"

namespace game {

// Receives the event that the egg-breaking animation raises at the moment the shell splits,
// and calls what the scene binds to that moment (the crack's sound).
class EggBreakingAnimationCallBack : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<EggBreakingAnimationCallBack>& type) {
    type.Field("onBreak", &EggBreakingAnimationCallBack::onBreak)
        .Operation("EGG_BREAK_CALLBACK", &EggBreakingAnimationCallBack::EGG_BREAK_CALLBACK);
  }

  std::vector<engine::OperationBinding> onBreak;

  void EGG_BREAK_CALLBACK() { CallBindings(onBreak, *this); }
};

}  // namespace game
