#pragma once

#include "platform/tween/owned_tweens.h"
#include "platform/tween/tween_ref.h"

namespace engine {
class Transform;
}

namespace game {

// Off the screen on either side, whatever the window's shape.
inline constexpr float kOffScreenX = 18;

enum class FlyOffSide { kRight, kLeft };

// How things leave a kitchen table: after half a second the item tilts and draws back a little
// from the side it leaves by, then turns the other way and flies off the screen on that side.
// Returns the draw-back, whose completion starts the flight.
engine::TweenRef FlyOff(const engine::OwnedTweens& tweens, engine::Transform& item,
                        FlyOffSide side);

}  // namespace game
