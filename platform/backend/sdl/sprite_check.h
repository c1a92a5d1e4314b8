#pragma once

#include <string>
#include <vector>

namespace engine {
class Assets;
}

namespace engine::sdl {

// The longest side, in pixels, that a sprite's own size may have. It is the cache's largest
// texture: a sprite beyond it is never drawn sharper than this, only costs more to rasterise.
inline constexpr int kMaxSpriteSide = 4096;

// The longest a sprite may take to rasterise at its largest bucket (the window's largest texture),
// in processor time. The game's own take at most about half a second there (the full-screen
// backgrounds, at 4096x2458); a picture that takes seconds is drawn late, and costs a worker
// that long each time the window's size changes.
inline constexpr double kMaxRasterMs = 4000;

// Every sprite whose SVG librsvg cannot read or draw, whose own size is beyond kMaxSpriteSide,
// or which takes longer than kMaxRasterMs to rasterise, as "FILE: reason".
std::vector<std::string> CheckSprites(const Assets& assets, double max_raster_ms = kMaxRasterMs);

}  // namespace engine::sdl
