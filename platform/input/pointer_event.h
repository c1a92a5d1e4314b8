#pragma once

#include "platform/core/math.h"

namespace engine {

// What a pointer call is told: where the pointer is, on the screen (pixels, y down) and in the
// world at depth 0.
struct PointerEvent {
  Vec2 screen;
  Vec3 world;
};

}  // namespace engine
