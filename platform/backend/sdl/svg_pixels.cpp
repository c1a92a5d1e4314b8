// The pixel work around a rasterised SVG, whoever rasterised it (librsvg on the desktop, the
// browser in the web build).
#include <algorithm>

#include "platform/backend/sdl/svg_raster.h"

namespace engine::sdl {

// `first_row` shifts the bounds into the whole picture's rows, so that those of several bands can
// be merged. A half-transparent pixel counts as covered but ends `opaque`.
Coverage Coverage::Of(const uint32_t* pixels, int width, int rows, int first_row) {
  Coverage c;
  for (int y = 0; y < rows; ++y) {
    const uint32_t* row = pixels + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      const uint32_t alpha = row[x] >> 24;
      if (alpha != 0xFF) c.opaque = false;
      if (alpha == 0) continue;
      c.x0 = std::min(c.x0, x), c.x1 = std::max(c.x1, x);
      c.y0 = std::min(c.y0, first_row + y), c.y1 = std::max(c.y1, first_row + y);
    }
  }
  return c;
}

void Coverage::Merge(const Coverage& other) {
  x0 = std::min(x0, other.x0), y0 = std::min(y0, other.y0);
  x1 = std::max(x1, other.x1), y1 = std::max(y1, other.y1);
  opaque = opaque && other.opaque;
}

// The band must be as wide as the whole picture, whose pixels must already be allocated. Coverage
// is not merged here.
void PasteRows(PixelImage& whole, const PixelImage& band, int first_row) {
  std::copy(band.pixels.begin(), band.pixels.end(),
            whole.pixels.begin() + static_cast<std::size_t>(first_row) * whole.width);
}

// Turns cairo's premultiplied colours into straight ones. Alpha 0 is handled apart, as it would
// divide by zero.
void Unpremultiply(uint32_t* pixels, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const uint32_t p = pixels[i];
    const uint32_t a = p >> 24;
    if (a == 255) continue;
    if (a == 0) {
      pixels[i] = 0;
      continue;
    }
    auto channel = [&](int shift) {
      const uint32_t c = (p >> shift) & 0xFF;
      // Adding half of alpha rounds to the nearest: 64 at alpha 128 gives (16320 + 64) / 128 =
      // 128. The cap below keeps a channel larger than its alpha from spilling into the next one.
      const uint32_t straight = (c * 255 + a / 2) / a;
      return (straight > 255 ? 255u : straight) << shift;
    };
    pixels[i] = (a << 24) | channel(16) | channel(8) | channel(0);
  }
}

// Gives transparent pixels beside the drawing its colour, since a filtered texture mixes in their
// colour too and black would darken the edges.
void BleedTransparentColor(PixelImage& image) {
  const int w = image.width, h = image.height;
  // In place: a bled pixel keeps alpha 0, so it is never read as a neighbour with colour.
  uint32_t* pixels = image.pixels.data();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t& pixel = pixels[static_cast<std::size_t>(y) * w + x];
      if ((pixel >> 24) != 0) continue;
      uint32_t r = 0, g = 0, b = 0, n = 0;
      for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny) {
        for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
          const uint32_t q = pixels[static_cast<std::size_t>(ny) * w + nx];
          if ((q >> 24) == 0) continue;
          r += (q >> 16) & 0xFF;
          g += (q >> 8) & 0xFF;
          b += q & 0xFF;
          ++n;
        }
      }
      // The plain average, with alpha left at 0: red 200 and 100 give 150. A pixel with no
      // coloured neighbour stays as it is.
      if (n) pixel = (r / n) << 16 | (g / n) << 8 | b / n;
    }
  }
}

}  // namespace engine::sdl
