#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"

namespace cakeparty {
namespace {

struct FormatOptionsCase {
  std::vector<std::string> args;
  bool check;
  std::vector<std::string> paths;
  const char* error;  // empty when the command line is fine
};

TEST(OptionsTest, FormatScenesTakesCheckAndPathsInAnyOrder) {
  const FormatOptionsCase cases[] = {
      {{"--format-scenes"}, false, {}, ""},
      {{"--format-scenes", "--check", "a.json", "scenes"}, true, {"a.json", "scenes"}, ""},
      {{"a.json", "--assets", "dir", "--format-scenes"}, false, {"a.json"}, ""},
      {{"--check", "a.json"}, false, {}, "unknown option a.json"},
      {{"--format-scenes", "--headless"}, false, {}, "--format-scenes cannot be combined"},
  };
  for (const FormatOptionsCase& c : cases) {
    ParsedOptions parsed = ParseOptions(c.args);
    const std::string line = c.args.front() + " ... " + c.args.back();
    if (*c.error) {
      EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << line << ": " << parsed.error;
      continue;
    }
    ASSERT_EQ(parsed.error, "") << line;
    EXPECT_EQ(parsed.options.mode, Options::Mode::kFormatScenes) << line;
    EXPECT_EQ(parsed.options.format_check, c.check) << line;
    EXPECT_EQ(parsed.options.format_paths, c.paths) << line;
  }
}

}  // namespace
}  // namespace cakeparty
