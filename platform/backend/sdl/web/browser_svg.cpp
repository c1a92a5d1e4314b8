// The web build's SvgDocument: the browser's own SVG renderer draws the picture (an Image of
// the document onto an OffscreenCanvas), so the art looks as it does on the desktop, gradients,
// masks and clip paths included. The browser decodes it asynchronously; the game's code waits
// (Asyncify) while the page goes on.
#include <emscripten.h>

#include <algorithm>

#include "platform/backend/sdl/svg_raster.h"

namespace engine::sdl {
namespace {

// A document and the last picture drawn of it: a picture's bands come one after another, and
// the browser draws only whole pictures.
struct BrowserSvg {
  std::string text;
  PixelImage whole;
  bool failed = false;
};

// 1 if the browser reads `svg` as an SVG document, else 0 with the reason in `error` (at most
// `capacity` bytes). The page's side of these is in browser_svg.js.
EM_JS(int, ReadableSvg, (const char* svg, int length, char* error, int capacity), {
  const problem = cakepartySvgProblem(UTF8ToString(svg, length));
  if (!problem) return 1;
  stringToUTF8(problem, error, capacity);
  return 0;
});

// Draws `svg` into `out` (width x height pixels) with cakepartyDrawSvg (browser_svg.js, which
// the build puts ahead of the page's code); 1 on success.
EM_ASYNC_JS(int, DrawSvg, (const char* svg, int length, int width, int height, uint32_t* out), {
  const argb = await cakepartyDrawSvg(UTF8ToString(svg, length), width, height);
  if (!argb) return 0;
  // The heap may have grown while the browser drew: its view is taken now.
  HEAPU32.set(argb, out >> 2);
  return 1;
});

BrowserSvg& Of(void* handle) { return *static_cast<BrowserSvg*>(handle); }

}  // namespace

std::unique_ptr<SvgDocument> SvgDocument::Parse(const std::string& svg, std::string* error) {
  char reason[256] = "";
  if (!ReadableSvg(svg.data(), static_cast<int>(svg.size()), reason, sizeof reason)) {
    if (error) *error = reason;
    return nullptr;
  }
  return std::unique_ptr<SvgDocument>(new SvgDocument(new BrowserSvg{svg, {}, false}));
}

SvgDocument::~SvgDocument() { delete &Of(handle_); }

PixelImage SvgDocument::Rasterize(int width, int height, std::string* error) const {
  return RasterizeRows(width, height, 0, height, error);
}

PixelImage SvgDocument::RasterizeRows(int width, int height, int first_row, int rows,
                                      std::string* error) const {
  PixelImage image;
  if (width <= 0 || height <= 0 || first_row < 0 || rows <= 0 || first_row + rows > height)
    return image;
  BrowserSvg& svg = Of(handle_);
  if (svg.whole.width != width || svg.whole.height != height) {
    svg.whole = PixelImage{width, height, {}, std::nullopt};
    svg.whole.pixels.resize(static_cast<std::size_t>(width) * height);
    svg.failed = !DrawSvg(svg.text.data(), static_cast<int>(svg.text.size()), width, height,
                          svg.whole.pixels.data());
    if (!svg.failed) BleedTransparentColor(svg.whole);
  }
  if (svg.failed) {
    if (error) *error = "the browser cannot draw the SVG document";
    return image;
  }
  image.width = width;
  image.height = rows;
  const auto from = svg.whole.pixels.begin() + static_cast<std::size_t>(first_row) * width;
  image.pixels.assign(from, from + static_cast<std::size_t>(rows) * width);
  image.coverage = Coverage::Of(image.pixels.data(), width, rows, first_row);
  // The last band: the picture is not drawn again at this size.
  if (first_row + rows == height) svg.whole = PixelImage{};
  return image;
}

}  // namespace engine::sdl
