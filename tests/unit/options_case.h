#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/options.h"

namespace cakeparty::testing {

// The command line of a case, for failure messages.
inline std::string CommandLine(const std::vector<std::string>& args) {
  std::string line;
  for (const std::string& a : args) line += (line.empty() ? "" : " ") + a;
  return line;
}

// Parses a case's command line. With an `error`, expects the parse to fail with a message that
// starts so, and gives nothing; without, expects it to succeed and gives the options.
inline std::optional<Options> ParseCase(const std::vector<std::string>& args, const char* error) {
  ParsedOptions parsed = ParseOptions(args);
  if (*error) {
    EXPECT_EQ(parsed.error.rfind(error, 0), 0u) << CommandLine(args) << ": " << parsed.error;
    return std::nullopt;
  }
  EXPECT_EQ(parsed.error, "") << CommandLine(args);
  if (!parsed.error.empty()) return std::nullopt;
  return parsed.options;
}

}  // namespace cakeparty::testing
