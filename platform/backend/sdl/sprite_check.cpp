#include "platform/backend/sdl/sprite_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/assets/assets.h"
#include "platform/backend/sdl/sprite_cache.h"
#include "platform/backend/sdl/svg_raster.h"

namespace engine::sdl {
namespace {

// The small drawing that finds what only shows when drawing (a broken reference, say): an
// eighth of the sprite, but never more than this a side, whatever size the file claims.
constexpr float kCheckSide = 256;
// The small drawing of every one of the game's sprites takes under 5 ms of processor time; one
// that takes ten times that is drawn larger too, to measure what it costs there.
constexpr double kSlowCheckMs = 50;

// The processor time this thread has used: rasterising runs on it alone, and unlike the time on
// the clock it does not grow when other work crowds the machine (a build beside the check).
double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

std::string Milliseconds(double ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f ms", ms);
  return text;
}

std::string Pixels(float w, float h) {
  auto whole = [](float v) { return std::to_string(static_cast<long long>(std::ceil(v))); };
  return whole(w) + "x" + whole(h);
}

}  // namespace

std::vector<std::string> CheckSprites(const Assets& assets, double max_raster_ms) {
  std::vector<std::string> problems;
  for (const auto& [name, sprite] : assets.Sprites()) {
    const std::string where = (sprite.source.empty() ? name : sprite.source) + ": ";
    if (sprite.width_px > kMaxSpriteSide || sprite.height_px > kMaxSpriteSide) {
      problems.push_back(where + "sprite " + name + " is " +
                         Pixels(sprite.width_px, sprite.height_px) + " pixels; a sprite may be " +
                         std::to_string(kMaxSpriteSide) + " pixels a side at most");
    }
    std::string error;
    std::unique_ptr<SvgDocument> doc = SvgDocument::Parse(sprite.svg, &error);
    if (!doc) {
      problems.push_back(where + "librsvg cannot read sprite " + name + ": " + error);
      continue;
    }
    const float fit =
        std::min(1.0f / 8, kCheckSide / std::max({sprite.width_px, sprite.height_px, kCheckSide}));
    const int w = std::max(8, static_cast<int>(std::ceil(sprite.width_px * fit)));
    const int h = std::max(8, static_cast<int>(std::ceil(sprite.height_px * fit)));
    const double started = ThreadMilliseconds();
    if (doc->Rasterize(w, h, &error).pixels.empty()) {
      problems.push_back(where + "librsvg cannot draw sprite " + name + ": " + error);
      continue;
    }
    double ms = ThreadMilliseconds() - started;
    int at_w = w, at_h = h;
    if (ms > kSlowCheckMs) {
      // Twice the size a step, up to the largest: stopped as soon as one step is over the
      // limit, so that measuring a very slow sprite costs about twice the limit, not minutes.
      const auto [lw, lh] =
          SpriteCache::PixelSize(sprite, SpriteCache::kLargestBucket, SpriteCache::kMaxTextureSize);
      while (ms <= max_raster_ms && (at_w < lw || at_h < lh)) {
        at_w = std::min(lw, at_w * 2);
        at_h = std::min(lh, at_h * 2);
        const double step = ThreadMilliseconds();
        doc->Rasterize(at_w, at_h, &error);
        ms = ThreadMilliseconds() - step;
      }
    }
    if (ms > max_raster_ms) {
      problems.push_back(where + "sprite " + name + " took " + Milliseconds(ms) +
                         " to rasterise at " + Pixels(at_w, at_h) + " pixels; a sprite may take " +
                         Milliseconds(max_raster_ms) + " at its largest");
    }
  }
  return problems;
}

}  // namespace engine::sdl
