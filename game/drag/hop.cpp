/*
 * Makes a single jump tween towards where the place stands at the call, always kHopHeight high.
 */
#include "game/drag/hop.h"

#include "platform/core/object.h"

namespace game {

engine::TweenRef Hop(const engine::OwnedTweens& tweens, engine::Transform& mover,
                     const engine::Object& place, double seconds) {
  return tweens.Jump(mover, place.transform().Position(), kHopHeight, 1, seconds);
}

}  // namespace game
