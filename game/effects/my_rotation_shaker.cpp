#include "game/effects/my_rotation_shaker.h"

#include "platform/core/object.h"
#include "platform/tween/owned_tweens.h"
#include "platform/tween/rotation_shake.h"

namespace game {

void My_RotationShaker::Reflect(engine::TypeBuilder<My_RotationShaker>& type) {
  type.Operation("Jelly_shake", &My_RotationShaker::Jelly_shake);
}

void My_RotationShaker::Jelly_shake() {
  // The shake facility's own defaults (one second a shake, no delay) do the rest.
  const engine::ShakeSettings settings =
      engine::ShakeSettings::FromTable({{"z", 10}, {"looptype", "loop"}});
  Tweens().ShakeRotation(transform(), settings);
}

}  // namespace game
