#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::sdl {

// Where a picture's pixels have any alpha (inclusive bounds, none while x1 < x0), and whether
// every pixel is opaque.
struct Coverage {
  int x0 = INT32_MAX, y0 = INT32_MAX, x1 = -1, y1 = -1;
  bool opaque = true;

  // Of `rows` rows of `width` pixels, the first being row `first_row` of the picture.
  static Coverage Of(const uint32_t* pixels, int width, int rows, int first_row = 0);
  // Both parts together.
  void Merge(const Coverage& other);
};

// Straight-alpha ARGB pixels, one uint32 each (0xAARRGGBB), the layout of SDL's
// SDL_PIXELFORMAT_ARGB8888 on every byte order.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  // Measured by the thread that drew it, where it was, so that the thread that uploads it need
  // not read every pixel again; unset if nobody has.
  std::optional<Coverage> coverage;
};

// A parsed SVG document, ready to be rasterised at any size. Use from one thread at a time.
class SvgDocument {
 public:
  // Null with `error` set if the text is not a readable SVG.
  static std::unique_ptr<SvgDocument> Parse(const std::string& svg, std::string* error);
  ~SvgDocument();
  SvgDocument(const SvgDocument&) = delete;
  SvgDocument& operator=(const SvgDocument&) = delete;

  // The whole document scaled to fit width x height pixels, un-premultiplied, with the colour of
  // transparent pixels bled in from their neighbours so that linear filtering leaves no dark
  // fringe at the edges. Empty on failure.
  PixelImage Rasterize(int width, int height, std::string* error) const;
  // Rows [first_row, first_row + rows) of that same image, exactly as Rasterize has them, so that
  // bands drawn on several threads and put together (PasteRows) are the whole picture. Both
  // come with their coverage, in the whole picture's rows.
  PixelImage RasterizeRows(int width, int height, int first_row, int rows,
                           std::string* error) const;

 private:
  explicit SvgDocument(void* handle) : handle_(handle) {}
  void* handle_;  // RsvgHandle
};

// Copies `band` (rows of `whole`'s width) into `whole` from row `first_row` on.
void PasteRows(PixelImage& whole, const PixelImage& band, int first_row);

// Cairo's premultiplied ARGB32 (native-endian uint32) to straight alpha, in place.
void Unpremultiply(uint32_t* pixels, std::size_t count);

// Gives every fully transparent pixel the average colour of its opaque-ish neighbours (alpha
// stays 0), so that a filtered sample across an edge blends towards the edge's own colour.
void BleedTransparentColor(PixelImage& image);

}  // namespace engine::sdl
