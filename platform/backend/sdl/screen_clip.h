#pragma once

#include <SDL.h>

#include <vector>

namespace engine::sdl {

// Cuts a convex polygon of vertices (a triangle, or what is left of one) to a rectangle of the
// screen, with the texture coordinates of each new corner interpolated along its edge. SDL's
// software renderer works through every pixel a shape spans, on screen or not, so a picture
// many times the size of the screen is cut to the part that shows before it is drawn.
std::vector<SDL_Vertex> ClipToRect(const std::vector<SDL_Vertex>& polygon, const SDL_FRect& rect);

}  // namespace engine::sdl
