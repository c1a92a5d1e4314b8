/*
 * Starts two independent endless tweens, one for the spin and one for the throb.
 */
#include "game/effects/spin_rotation.h"

#include "platform/core/object.h"
#include "platform/tween/owned_tweens.h"

namespace game {

void SpinRotation::OnStart() {
  // From 0, the short way to 350 is -10 degrees, 0.2 s at this speed; each incremental loop
  // carries on from there.
  Tweens()
      .RotateLocal(transform(), {0, 0, kSpinTarget}, kSpinSpeed)
      .SetSpeedBased()
      .SetLoops(-1, engine::LoopType::kIncremental)
      .SetEase(engine::Ease::kLinear);
  Tweens()
      .Scale(transform(), {kThrobScale, kThrobScale, 1}, kThrobSpeed)
      .SetSpeedBased()
      .SetLoops(-1, engine::LoopType::kYoyo)
      .SetEase(engine::Ease::kLinear);
}

}  // namespace game
