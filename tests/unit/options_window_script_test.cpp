#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"
#include "tests/unit/options_case.h"

namespace cakeparty {
namespace {

struct ScriptOptionsCase {
  std::vector<std::string> args;
  Options::Mode mode;
  const char* error;  // how the message starts; empty when the command line is fine
};

// A script plays in a window only when a window is asked for by name, so that a test's script
// never opens one by mistake; headless stays headless whatever the window options say.
TEST(OptionsTest, ScriptPlaysInAWindowOnlyWhenOneIsAskedFor) {
  const ScriptOptionsCase cases[] = {
      {{"--script", "a.script", "--window", "800x450"}, Options::Mode::kWindow, ""},
      {{"--fullscreen", "--script", "a.script"}, Options::Mode::kWindow, ""},
      {{"--script", "a.script", "--window", "800x450", "--frames", "9"},
       Options::Mode::kWindow,
       ""},
      {{"--headless", "--script", "a.script", "--window", "800x450"}, Options::Mode::kHeadless, ""},
      {{"--script", "a.script"}, Options::Mode::kWindow, "--script needs --headless, or --window"},
      {{"--script", "a.script", "--window", "800x450", "--record", "b.script"},
       Options::Mode::kWindow,
       "--record cannot be combined with --script"},
      {{"--check", "--script", "a.script", "--window", "800x450"},
       Options::Mode::kCheck,
       "--script needs --headless"},
  };
  for (const ScriptOptionsCase& c : cases) {
    const std::optional<Options> options = testing::ParseCase(c.args, c.error);
    if (!options) continue;
    const std::string line = testing::CommandLine(c.args);
    EXPECT_EQ(options->mode, c.mode) << line;
    EXPECT_EQ(options->script, "a.script") << line;
  }
}

}  // namespace
}  // namespace cakeparty
