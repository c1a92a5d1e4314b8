#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"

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
    ParsedOptions parsed = ParseOptions(c.args);
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    if (*c.error) {
      EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << line << ": " << parsed.error;
      continue;
    }
    ASSERT_EQ(parsed.error, "") << line;
    EXPECT_EQ(parsed.options.mode, c.mode) << line;
    EXPECT_EQ(parsed.options.script, "a.script") << line;
  }
}

}  // namespace
}  // namespace cakeparty
