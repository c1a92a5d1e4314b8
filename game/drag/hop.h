#pragma once

#include "platform/tween/owned_tweens.h"
#include "platform/tween/tween_ref.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace game {

// How the kitchens' things land: one hop of this height, whether an item lands on its goal or
// a holder hops into the scene.
inline constexpr float kHopHeight = 1;

// Hops `mover` onto the world position `place` has now, over `seconds`.
engine::TweenRef Hop(const engine::OwnedTweens& tweens, engine::Transform& mover,
                     const engine::Object& place, double seconds);

}  // namespace game
