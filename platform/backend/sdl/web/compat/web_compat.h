// The web build's compiler (emcc 3.1.6: clang 14 and its libc++) lacks a few C++20 pieces the
// game uses. This header, included ahead of every source of the web build only, fills them in;
// the desktop build never sees it.
#pragma once

#ifdef __cplusplus

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <experimental/coroutine>
#include <string>

namespace std {

// <coroutine>
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;

// Floating-point <charconv>, on the C library's conversions (the "C" locale is the only one).
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  // No leading space or '+', and no hexadecimal, as from_chars has it.
  const char* digits = first != last && *first == '-' ? first + 1 : first;
  if (digits == last || *digits == '+' || *digits == ' ' || *digits == '\t' || *digits == '\n')
    return {first, errc::invalid_argument};
  std::string text(first, last);
  if (last - digits > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
    text.resize(static_cast<std::size_t>(digits - first) + 1);
  char* end = nullptr;
  errno = 0;
  const float parsed = std::strtof(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* ptr = first + (end - text.c_str());
  if (errno == ERANGE) return {ptr, errc::result_out_of_range};
  value = parsed;
  return {ptr, errc()};
}

// The shortest decimal that reads back as `value`.
inline to_chars_result to_chars(char* first, char* last, float value) {
  char text[32];
  int length = 0;
  for (int precision = 1; precision <= 9; ++precision) {
    length = std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
  }
  if (length < 0 || length > last - first) return {last, errc::value_too_large};
  for (int i = 0; i < length; ++i) first[i] = text[i];
  return {first + length, errc()};
}

}  // namespace std

#endif
