/*
 * Builds the path of a shake and reads offsets from it. The random draws are made once, while the
 * path is built; reading it is a pure function of progress, so a repeated pass shakes the same
 * way.
 */
#include "platform/tween/shake_path.h"

#include <algorithm>
#include <cmath>

#include "platform/time/random.h"

namespace engine {

std::vector<ShakeStep> MakeShakePath(Random& random, double duration, float strength, int vibrato,
                                     float randomness, bool fade_out) {
  // Vibrato 10 over 0.5 seconds gives 5 segments. At least 2 are needed: one swing out and the way
  // back, and the fade below divides by count - 1.
  const int count = std::max(2, static_cast<int>(std::floor(vibrato * duration)));
  // Segment i lasts in proportion to i + 1.
  const float total = static_cast<float>(count) * static_cast<float>(count + 1) / 2.0f;
  std::vector<ShakeStep> path(static_cast<std::size_t>(count));
  float angle = random.Range(0.0f, 360.0f);
  float elapsed_weight = 0;
  for (int i = 0; i < count; ++i) {
    elapsed_weight += static_cast<float>(i + 1);
    ShakeStep& step = path[static_cast<std::size_t>(i)];
    // With 4 segments the total is 10 and the end times are 0.1, 0.3, 0.6 and 1.
    step.end_time = elapsed_weight / total;
    if (i == count - 1) break;  // the rest value: a zero offset
    if (i > 0) angle += 180.0f + random.Range(-randomness, randomness);
    // With 4 segments the three swings reach the full strength, then 2/3 and 1/3 of it.
    float radius = fade_out ? strength * (1.0f - static_cast<float>(i) / (count - 1)) : strength;
    step.offset = {std::cos(angle * kDegToRad) * radius, std::sin(angle * kDegToRad) * radius, 0};
  }
  // Sets the end time to exactly 1, whatever rounding did to the sum.
  path.back() = {1.0f, Vec3{}};
  return path;
}

Vec3 ShakeOffset(const std::vector<ShakeStep>& path, float progress, Ease ease) {
  // Written so that a NaN progress also gives no offset.
  if (path.empty() || !(progress > 0.0f)) return {};
  if (progress >= 1.0f) return path.back().offset;
  // Finds the segment that contains `progress`, which works because end times rise along the path.
  auto it = std::lower_bound(path.begin(), path.end(), progress,
                             [](const ShakeStep& s, float p) { return s.end_time < p; });
  if (it == path.end()) return path.back().offset;
  float start_time = it == path.begin() ? 0.0f : std::prev(it)->end_time;
  Vec3 start = it == path.begin() ? Vec3{} : std::prev(it)->offset;
  float span = it->end_time - start_time;
  float e = EaseValue(ease, span > 0 ? (progress - start_time) / span : 1.0f);
  return start * (1.0f - e) + it->offset * e;
}

}  // namespace engine
