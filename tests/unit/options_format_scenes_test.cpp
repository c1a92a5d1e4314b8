/*
 * Feeds command lines to the option parser and checks the mode, the check flag and the order of
 * the paths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"
#include "tests/unit/options_case.h"

namespace cakeparty {
namespace {

struct FormatOptionsCase {
  std::vector<std::string> args;
  bool check;
  std::vector<std::string> paths;
  const char* error;  // empty when the command line is fine
};

TEST(OptionsTest, FormatScenesTakesCheckAndPathsInAnyOrder) {
  // In the third row "dir" is the value of --assets, so only a.json counts as a path. The fourth
  // shows that a bare path needs --format-scenes: with --check alone it is an unknown option.
  const FormatOptionsCase cases[] = {
      {{"--format-scenes"}, false, {}, ""},
      {{"--format-scenes", "--check", "a.json", "scenes"}, true, {"a.json", "scenes"}, ""},
      {{"a.json", "--assets", "dir", "--format-scenes"}, false, {"a.json"}, ""},
      {{"--check", "a.json"}, false, {}, "unknown option a.json"},
      {{"--format-scenes", "--headless"}, false, {}, "--format-scenes cannot be combined"},
  };
  for (const FormatOptionsCase& c : cases) {
    const std::optional<Options> options = testing::ParseCase(c.args, c.error);
    if (!options) continue;
    const std::string line = testing::CommandLine(c.args);
    EXPECT_EQ(options->mode, Options::Mode::kFormatScenes) << line;
    EXPECT_EQ(options->format_check, c.check) << line;
    EXPECT_EQ(options->format_paths, c.paths) << line;
  }
}

}  // namespace
}  // namespace cakeparty
