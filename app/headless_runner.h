#pragma once

#include <iosfwd>
#include <string>

#include "app/script.h"
#include "app/script_driver.h"

namespace engine {
class Runtime;
}

namespace cakeparty {

// Plays a script against a booted runtime in game time, at exactly 60 frames a second, and
// prints the trace. Returns the exit code: 0 when the script ran to its end (or the game quit),
// 1 when an expectation failed, a target was not found or a scene could not be built.
class HeadlessRunner {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  HeadlessRunner(engine::Runtime& runtime, std::ostream& out, ScreenshotFn screenshot);
  int Run(const ParsedScript& script, const std::string& script_name);

 private:
  engine::Runtime& runtime_;
  ScriptDriver driver_;
};

}  // namespace cakeparty
