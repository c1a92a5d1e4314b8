#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/tween/ease.h"

namespace engine {

class Random;

// One segment of a shake: it ends at `end_time` (a fraction of the shake's duration) on
// `offset` from the rest value.
struct ShakeStep {
  float end_time;
  Vec3 offset;
};

// The segments of a shake of `strength` over `duration` seconds: max(2, vibrato * duration)
// segments toward points on a circle around the rest value, each direction the last one turned
// by 180 degrees give or take up to `randomness`, shorter segments first. With `fade_out` the
// radius falls off toward zero. The last point is the rest value itself.
std::vector<ShakeStep> MakeShakePath(Random& random, double duration, float strength, int vibrato,
                                     float randomness, bool fade_out);

// The offset at `progress` (0 to 1) along the path; `ease` shapes each segment.
Vec3 ShakeOffset(const std::vector<ShakeStep>& path, float progress, Ease ease);

}  // namespace engine
