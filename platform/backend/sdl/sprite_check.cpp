#include "platform/backend/sdl/sprite_check.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/assets.h"
#include "platform/backend/sdl/svg_raster.h"

namespace engine::sdl {
namespace {

// The small drawing that finds what only shows when drawing (a broken reference, say): an
// eighth of the sprite, but never more than this a side, whatever size the file claims.
constexpr float kCheckSide = 256;

std::string Pixels(float w, float h) {
  auto whole = [](float v) { return std::to_string(static_cast<long long>(std::ceil(v))); };
  return whole(w) + "x" + whole(h);
}

}  // namespace

std::vector<std::string> CheckSprites(const Assets& assets) {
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
    if (doc->Rasterize(w, h, &error).pixels.empty()) {
      problems.push_back(where + "librsvg cannot draw sprite " + name + ": " + error);
    }
  }
  return problems;
}

}  // namespace engine::sdl
