#pragma once

#include <cstdint>
#include <string>

namespace cakeparty {

// Strict readings of the numbers that script lines and options hold: the whole word is the
// number and it fits where it goes, or it is refused. Nothing wraps, saturates or stops at a
// stray letter, and nothing infinite or not-a-number gets through.

// A finite decimal number ("1.5", "-2", "1e3").
bool ReadNumber(const std::string& text, double& out);
// A whole number that fits an int ("-3", "+7").
bool ReadWholeNumber(const std::string& text, int& out);
// Decimal digits only, that fit 64 bits.
bool ReadCount(const std::string& text, std::uint64_t& out);
// "WIDTHxHEIGHT", each a whole number above zero that fits an int.
bool ReadSize(const std::string& text, int& width, int& height);

}  // namespace cakeparty
