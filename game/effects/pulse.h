#pragma once

#include <functional>

#include "platform/tween/owned_tweens.h"

namespace engine {
class Transform;
}

namespace game {

// A pop of the local scale: out to `peak`, then back to `rest`, each way over `half` seconds.
struct PulseShape {
  float peak = 1.2f;
  float rest = 1;
  double half = 0.25;
};

// Grows `target` to the shape's peak and settles it at its rest; `settled` runs when it has.
// Killing the target's tweens midway stops the pulse where it is, settle and `settled` included.
void Pulse(const engine::OwnedTweens& tweens, engine::Transform& target,
           const PulseShape& shape = {}, std::function<void()> settled = {});

}  // namespace game
