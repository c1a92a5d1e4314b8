/*
 * Clips a polygon against the left, right, top and bottom edges of a rectangle in turn, each pass
 * working on what the one before it left. ClipToRect returns an empty vector when fewer than three
 * corners remain, so a caller gets either a drawable polygon or nothing.
 */
#include "platform/backend/sdl/screen_clip.h"

namespace engine::sdl {
namespace {

// The colour is a's, not a blend, so the cut suits polygons of one colour.
SDL_Vertex Between(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
  return SDL_Vertex{{a.position.x + (b.position.x - a.position.x) * t,
                     a.position.y + (b.position.y - a.position.y) * t},
                    a.color,
                    {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
                     a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t}};
}

// One pass of Sutherland-Hodgman: keeps the side of a line where inside(v) >= 0; `inside` is
// linear in the position, so the crossing is where it is zero.
template <class Inside>
std::vector<SDL_Vertex> KeepInside(const std::vector<SDL_Vertex>& polygon, Inside inside) {
  std::vector<SDL_Vertex> kept;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const SDL_Vertex& a = polygon[i];
    const SDL_Vertex& b = polygon[(i + 1) % polygon.size()];
    const float da = inside(a), db = inside(b);
    if (da >= 0) kept.push_back(a);
    // With da = 2 and db = -6 the crossing lies at t = 2 / 8 = 0.25. The signs differ here, so the
    // divisor cannot be zero.
    if ((da >= 0) != (db >= 0)) kept.push_back(Between(a, b, da / (da - db)));
  }
  return kept;
}

}  // namespace

std::vector<SDL_Vertex> ClipToRect(const std::vector<SDL_Vertex>& polygon, const SDL_FRect& rect) {
  std::vector<SDL_Vertex> out = polygon;
  const float left = rect.x, top = rect.y, right = rect.x + rect.w, bottom = rect.y + rect.h;
  out = KeepInside(out, [&](const SDL_Vertex& v) { return v.position.x - left; });
  if (!out.empty())
    out = KeepInside(out, [&](const SDL_Vertex& v) { return right - v.position.x; });
  if (!out.empty()) out = KeepInside(out, [&](const SDL_Vertex& v) { return v.position.y - top; });
  if (!out.empty())
    out = KeepInside(out, [&](const SDL_Vertex& v) { return bottom - v.position.y; });
  if (out.size() < 3) out.clear();
  return out;
}

}  // namespace engine::sdl
