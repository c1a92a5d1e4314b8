#pragma once

#include <string>
#include <vector>

namespace engine {
class Assets;
}

namespace engine::sdl {

// Every sprite whose SVG librsvg cannot read or draw, as "FILE: reason".
std::vector<std::string> CheckSprites(const Assets& assets);

}  // namespace engine::sdl
