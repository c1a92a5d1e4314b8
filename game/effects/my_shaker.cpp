/*
 * Keeps the wobble going by letting the completion of each five-second shake start the next; one
 * call to Jelly_shake is enough.
 */
#include "game/effects/my_shaker.h"

#include "platform/core/object.h"
#include "platform/tween/owned_tweens.h"

namespace game {

void My_Shaker::Reflect(engine::TypeBuilder<My_Shaker>& type) {
  type.Operation("Jelly_shake", &My_Shaker::Jelly_shake);
}

void My_Shaker::Jelly_shake() {
  Tweens()
      .ShakeScale(transform(), kSeconds, kStrength, kVibrato, kRandomness, /*fade_out=*/true)
      .OnComplete([this] { Jelly_shake(); });
}

}  // namespace game
