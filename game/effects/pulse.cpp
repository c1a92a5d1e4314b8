/*
 * Chains two scale tweens, the settle starting when the growth completes; the default shape takes
 * 0.5 s in all.
 */
#include "game/effects/pulse.h"

#include <utility>

namespace game {

void Pulse(const engine::OwnedTweens& tweens, engine::Transform& target, const PulseShape& shape,
           std::function<void()> settled) {
  // The target is captured by reference, so it must outlive the growth.
  tweens.Scale(target, {shape.peak, shape.peak, 1}, shape.half)
      .OnComplete([tweens, &target, shape, settled = std::move(settled)] {
        const engine::TweenRef settle =
            tweens.Scale(target, {shape.rest, shape.rest, 1}, shape.half);
        if (settled) settle.OnComplete(settled);
      });
}

}  // namespace game
