#pragma once

#include <optional>
#include <string>

#include "platform/assets/assets.h"

namespace engine {

// A sprite made from a PNG file the game wrote at run time (a picture in its data folder), at
// the PNG's own pixel size. The picture rides inside an SVG document as a data address, so that
// every backend's rasteriser, cache and atlas draws it as it draws the art: nothing but the
// file's header is read apart from the rasteriser. Unset, with `error`, for a file that cannot be
// read or is not a PNG.
std::optional<Sprite> SpriteFromPngFile(const std::string& path, std::string* error);

// The width and height a PNG's header gives; unset if `bytes` does not start as a PNG.
std::optional<std::pair<int, int>> PngSize(const std::string& bytes);

}  // namespace engine
