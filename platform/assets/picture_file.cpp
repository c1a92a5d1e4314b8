/*
 * Wraps a PNG file's bytes, unchanged, in a one-image SVG document and returns it as a Sprite.
 * SpriteFromPngFile reads the whole file and PngSize takes the two sides from its first 24 bytes.
 * Those sides then set the sprite's size, the SVG's size and its image element alike, while Base64
 * turns the bytes into text that fits in an attribute value.
 */
#include "platform/assets/picture_file.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Far above any picture the game keeps; a header that says more is not one of ours.
constexpr int kLargestSide = 8192;

std::string Base64(const std::string& bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // Through a plain signed char, a byte of 0x80 or more would sign-extend and spoil the higher
    // bits.
    const unsigned n = static_cast<unsigned char>(bytes[i]) << 16 |
                       static_cast<unsigned char>(bytes[i + 1]) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += kDigits[n >> 18 & 63];
    out += kDigits[n >> 12 & 63];
    out += kDigits[n >> 6 & 63];
    out += kDigits[n & 63];
  }
  // One or two bytes are left over, and the missing ones count as zero. "M" is 0x4D, so n is
  // 0x4D0000 and the digits 19 and 16 give "TQ==".
  if (i < bytes.size()) {
    const bool two = i + 1 < bytes.size();
    const unsigned n = static_cast<unsigned char>(bytes[i]) << 16 |
                       (two ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0u);
    out += kDigits[n >> 18 & 63];
    out += kDigits[n >> 12 & 63];
    out += two ? kDigits[n >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}

int BigEndian(const std::string& bytes, std::size_t at) {
  unsigned value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  // Compared while still unsigned: 0x80000000 would turn negative as an int. The -1 fails
  // PngSize's check together with zero.
  return value > static_cast<unsigned>(kLargestSide) ? -1 : static_cast<int>(value);
}

}  // namespace

std::optional<std::pair<int, int>> PngSize(const std::string& bytes) {
  static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
  // The signature, then the IHDR chunk: its length, its name, width and height.
  if (bytes.size() < 24 || bytes.compare(0, 8, kSignature, 8) != 0 ||
      bytes.compare(12, 4, "IHDR") != 0) {
    return std::nullopt;
  }
  // The length check above covers both reads, which end at byte 23.
  const int width = BigEndian(bytes, 16), height = BigEndian(bytes, 20);
  if (width <= 0 || height <= 0) return std::nullopt;
  return std::pair{width, height};
}

std::optional<Sprite> SpriteFromPngFile(const std::string& path, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    if (error) *error = path + ": cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  // An empty file leaves `bytes` empty, which PngSize turns down.
  text << file.rdbuf();
  const std::string bytes = std::move(text).str();
  const std::optional<std::pair<int, int>> size = PngSize(bytes);
  if (!size) {
    if (error) *error = path + ": not a PNG picture";
    return std::nullopt;
  }
  const std::string w = std::to_string(size->first), h = std::to_string(size->second);
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
                    "\" viewBox=\"0 0 " + w + " " + h + "\"><image width=\"" + w + "\" height=\"" +
                    h + "\" href=\"data:image/png;base64," + Base64(bytes) + "\"/></svg>";
  return Sprite{path, static_cast<float>(size->first), static_cast<float>(size->second),
                std::move(svg), path};
}

}  // namespace engine
