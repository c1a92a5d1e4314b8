#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/ui/fill_method.h"

namespace engine {

// An axis-aligned rectangle in world units (y up).
struct FillRect {
  float left = 0, bottom = 0, right = 0, top = 0;
  float Width() const { return right - left; }
  float Height() const { return top - bottom; }
};

// A vertex of a fill: where it is and where it reads the sprite. Texture coordinates run from
// (0, 0) at the sprite's top-left corner to (1, 1) at its bottom-right, as image rows are stored.
struct FillVertex {
  Vec2 position;
  Vec2 uv;
};

// The visible part of an image filled `amount` (0 to 1) of the way, as triangles: every three
// vertices are one triangle, wound counter-clockwise. Horizontal fills keep the left part (the
// right when reversed), vertical the bottom part (the top), radial a pie from the top centre
// clockwise (anticlockwise), swept in the sprite's own square so that a clock face stays a
// clock face however the image is stretched. None, or a full amount, is the whole rectangle.
// Clears `out` first and appends to it, so a renderer can reuse one buffer.
void BuildFillTriangles(FillMethod method, float amount, bool reversed, const FillRect& rect,
                        std::vector<FillVertex>& out);
std::vector<FillVertex> FillTriangles(FillMethod method, float amount, bool reversed,
                                      const FillRect& rect);

}  // namespace engine
