/*
 * Lets the standard library parse each text, then accepts the result only if parsing stopped at
 * the very end; ReadSize reads both of its sides through ReadCount.
 */
#include "app/number_text.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace cakeparty {

bool ReadNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return *end == '\0' && std::isfinite(out);
}

bool ReadWholeNumber(const std::string& text, int& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but never clears it, so an ERANGE left by an earlier call would
  // refuse a good number.
  errno = 0;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (*end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
  out = static_cast<int>(value);
  return true;
}

bool ReadCount(const std::string& text, std::uint64_t& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars takes no sign and no space, and says when the digits do not fit.
  auto [end, error] = std::from_chars(first, last, out);
  return !text.empty() && error == std::errc() && end == last;
}

bool ReadSize(const std::string& text, int& width, int& height) {
  // Splits at the first x: "1280x720x2" leaves "720x2" for the height, which ReadCount refuses.
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  std::uint64_t w = 0, h = 0;
  if (!ReadCount(text.substr(0, x), w) || !ReadCount(text.substr(x + 1), h)) return false;
  if (w == 0 || h == 0 || w > INT_MAX || h > INT_MAX) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace cakeparty
