#include "platform/backend/sdl/svg_raster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>

#include "platform/backend/sdl/svg_opacity.h"

namespace engine::sdl {
namespace {

RsvgHandle* Handle(void* handle) { return static_cast<RsvgHandle*>(handle); }

std::string TakeMessage(GError* error, const char* fallback) {
  std::string message = error && error->message ? error->message : fallback;
  if (error) g_error_free(error);
  return message;
}

}  // namespace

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

std::unique_ptr<SvgDocument> SvgDocument::Parse(const std::string& svg, std::string* error) {
  const std::string quick = MoveShapeOpacityToPaint(svg);
  GError* gerror = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(quick.data()),
                                                 quick.size(), &gerror);
  if (!handle) {
    const std::string message = TakeMessage(gerror, "not an SVG document");
    if (error) *error = message;
    return nullptr;
  }
  return std::unique_ptr<SvgDocument>(new SvgDocument(handle));
}

SvgDocument::~SvgDocument() { g_object_unref(Handle(handle_)); }

PixelImage SvgDocument::Rasterize(int width, int height, std::string* error) const {
  return RasterizeRows(width, height, 0, height, error);
}

PixelImage SvgDocument::RasterizeRows(int width, int height, int first_row, int rows,
                                      std::string* error) const {
  PixelImage image;
  if (width <= 0 || height <= 0 || first_row < 0 || rows <= 0 || first_row + rows > height)
    return image;
  // A row more on each side where the picture goes on: the bleed reads its neighbours.
  const int top = std::max(0, first_row - 1);
  const int bottom = std::min(height, first_row + rows + 1);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, bottom - top);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    if (error) *error = cairo_status_to_string(cairo_surface_status(surface));
    cairo_surface_destroy(surface);
    return image;
  }
  cairo_t* cr = cairo_create(surface);
  // A whole number of pixels, so that every pixel is sampled as in the whole picture.
  cairo_translate(cr, 0, -top);
  RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  GError* gerror = nullptr;
  bool drawn = rsvg_handle_render_document(Handle(handle_), cr, &viewport, &gerror);
  cairo_destroy(cr);
  if (!drawn) {
    const std::string message = TakeMessage(gerror, "cannot draw the SVG document");
    if (error) *error = message;
    cairo_surface_destroy(surface);
    return image;
  }
  cairo_surface_flush(surface);
  PixelImage drawn_rows;
  drawn_rows.width = width;
  drawn_rows.height = bottom - top;
  drawn_rows.pixels.resize(static_cast<std::size_t>(width) * drawn_rows.height);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < drawn_rows.height; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    std::copy(row, row + width, drawn_rows.pixels.begin() + static_cast<std::size_t>(y) * width);
  }
  cairo_surface_destroy(surface);
  Unpremultiply(drawn_rows.pixels.data(), drawn_rows.pixels.size());
  BleedTransparentColor(drawn_rows);
  if (top == first_row && drawn_rows.height == rows) {
    drawn_rows.coverage = Coverage::Of(drawn_rows.pixels.data(), width, rows, first_row);
    return drawn_rows;
  }
  image.width = width;
  image.height = rows;
  const auto from = drawn_rows.pixels.begin() + static_cast<std::size_t>(first_row - top) * width;
  image.pixels.assign(from, from + static_cast<std::size_t>(rows) * width);
  image.coverage = Coverage::Of(image.pixels.data(), width, rows, first_row);
  return image;
}

void PasteRows(PixelImage& whole, const PixelImage& band, int first_row) {
  std::copy(band.pixels.begin(), band.pixels.end(),
            whole.pixels.begin() + static_cast<std::size_t>(first_row) * whole.width);
}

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
      const uint32_t straight = (c * 255 + a / 2) / a;
      return (straight > 255 ? 255u : straight) << shift;
    };
    pixels[i] = (a << 24) | channel(16) | channel(8) | channel(0);
  }
}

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
      if (n) pixel = (r / n) << 16 | (g / n) << 8 | b / n;
    }
  }
}

}  // namespace engine::sdl
