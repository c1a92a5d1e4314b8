#pragma once

#include <SDL.h>

#include <string>

namespace engine {
class Runtime;
}

namespace engine::sdl {

// Draws the runtime's current world offscreen (software renderer on an SDL surface, no display
// needed) and writes a PNG. The camera is left as it was.
bool SaveScreenshot(Runtime& runtime, int width, int height, const std::string& png_path,
                    std::string* error);

// The same drawing, returned as an ARGB8888 surface for the caller to free; null with `error`.
SDL_Surface* DrawOffscreen(Runtime& runtime, int width, int height, std::string* error);

}  // namespace engine::sdl
