#include "platform/backend/sdl/sprite_check.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/assets.h"
#include "platform/backend/sdl/svg_raster.h"

namespace engine::sdl {

std::vector<std::string> CheckSprites(const Assets& assets) {
  std::vector<std::string> problems;
  for (const auto& [name, sprite] : assets.Sprites()) {
    const std::string where = (sprite.source.empty() ? name : sprite.source) + ": ";
    std::string error;
    std::unique_ptr<SvgDocument> doc = SvgDocument::Parse(sprite.svg, &error);
    if (!doc) {
      problems.push_back(where + "librsvg cannot read sprite " + name + ": " + error);
      continue;
    }
    // A small drawing finds what only shows when drawing (a broken reference, say).
    const int w = std::max(8, static_cast<int>(std::ceil(sprite.width_px / 8)));
    const int h = std::max(8, static_cast<int>(std::ceil(sprite.height_px / 8)));
    if (doc->Rasterize(w, h, &error).pixels.empty()) {
      problems.push_back(where + "librsvg cannot draw sprite " + name + ": " + error);
    }
  }
  return problems;
}

}  // namespace engine::sdl
