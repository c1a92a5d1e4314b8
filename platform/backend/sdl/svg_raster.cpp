/*
 * Parses an SVG with librsvg and draws it through cairo into pixels with straight alpha, whole or
 * as a band of rows. A band is drawn with a spare row at each inner edge, freed of
 * premultiplication, bled and only then trimmed, so that bands put together match the whole
 * picture. A failed drawing gives an image without pixels.
 */
#include "platform/backend/sdl/svg_raster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>

#include "platform/backend/sdl/svg_opacity.h"

namespace engine::sdl {
namespace {

RsvgHandle* Handle(void* handle) { return static_cast<RsvgHandle*>(handle); }

// Takes over `error` and frees it, so the message is copied first. Null is accepted and gives the
// fallback.
std::string TakeMessage(GError* error, const char* fallback) {
  std::string message = error && error->message ? error->message : fallback;
  if (error) g_error_free(error);
  return message;
}

}  // namespace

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
  // The document now owns the handle; its destructor gives up the reference.
  return std::unique_ptr<SvgDocument>(new SvgDocument(handle));
}

SvgDocument::~SvgDocument() { g_object_unref(Handle(handle_)); }

PixelImage SvgDocument::Rasterize(int width, int height, std::string* error) const {
  return RasterizeRows(width, height, 0, height, error);
}

PixelImage SvgDocument::RasterizeRows(int width, int height, int first_row, int rows,
                                      std::string* error) const {
  PixelImage image;
  // A band outside the picture gives an empty image and leaves `error` untouched.
  if (width <= 0 || height <= 0 || first_row < 0 || rows <= 0 || first_row + rows > height)
    return image;
  // A row more on each side where the picture goes on: the bleed reads its neighbours.
  const int top = std::max(0, first_row - 1);
  // Rows 100 to 199 of a picture 300 high are drawn as 99 to 200, 102 rows in all; at the
  // picture's top or bottom there is no spare row to add.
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
  // The viewport is the whole picture's even for a band, which keeps the scale the same; what
  // falls outside the surface is clipped.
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
  // Cairo asks for this before the surface's memory is read directly.
  cairo_surface_flush(surface);
  PixelImage drawn_rows;
  drawn_rows.width = width;
  drawn_rows.height = bottom - top;
  drawn_rows.pixels.resize(static_cast<std::size_t>(width) * drawn_rows.height);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // Cairo may pad its rows, so they are copied one by one by the stride, in bytes.
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < drawn_rows.height; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    std::copy(row, row + width, drawn_rows.pixels.begin() + static_cast<std::size_t>(y) * width);
  }
  cairo_surface_destroy(surface);
  // This order matters: the bleed averages straight colours, and unpremultiplying afterwards would
  // set the bled pixels back to 0.
  Unpremultiply(drawn_rows.pixels.data(), drawn_rows.pixels.size());
  BleedTransparentColor(drawn_rows);
  // True only when the band is the whole picture; any other has at least one spare row to cut off.
  if (top == first_row && drawn_rows.height == rows) {
    drawn_rows.coverage = Coverage::Of(drawn_rows.pixels.data(), width, rows, first_row);
    return drawn_rows;
  }
  image.width = width;
  image.height = rows;
  const auto from = drawn_rows.pixels.begin() + static_cast<std::size_t>(first_row - top) * width;
  image.pixels.assign(from, from + static_cast<std::size_t>(rows) * width);
  // Measured after the trimming, so that the spare rows do not widen the band's bounds.
  image.coverage = Coverage::Of(image.pixels.data(), width, rows, first_row);
  return image;
}

}  // namespace engine::sdl
