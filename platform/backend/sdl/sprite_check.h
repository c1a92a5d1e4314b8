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

// Every sprite whose SVG librsvg cannot read or draw, or whose own size is beyond
// kMaxSpriteSide, as "FILE: reason".
std::vector<std::string> CheckSprites(const Assets& assets);

}  // namespace engine::sdl
