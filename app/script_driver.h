#pragma once

#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>

#include "app/finger.h"
#include "app/script.h"
#include "platform/core/math.h"
#include "platform/runtime/frame_outcome.h"

namespace engine {
class Runtime;
}

namespace cakeparty {

using ScreenshotFn = std::function<bool(engine::Runtime&, const std::string& file, int width,
                                        int height, std::string* error)>;

// Runs the game's next frame: a fixed step without a display, a real delta in a window.
using FrameFn = std::function<engine::FrameOutcome()>;

// Plays a script's commands against a booted runtime whose first frame has run, one frame at a
// time through whatever runs them, and prints the trace: one JSON object a line, "t" the game time
// since the run began. Waits, moves and "within" count game time, so a script means the same at any
// frame rate.
class ScriptDriver {
 public:
  // Prints the trace from now on, the first frame's events included when it has yet to run.
  ScriptDriver(engine::Runtime& runtime, std::ostream& out, ScreenshotFn screenshot);

  // Names every line of the script that did not parse, on stderr; false when there is one.
  static bool Readable(const ParsedScript& script, const std::string& script_name);

  // Returns the exit code: 0 when the script ran to its end (or the run was stopped), 1 when an
  // expectation failed, a target was not found or a scene could not be built.
  int Play(const ParsedScript& script, const std::string& script_name, FrameFn frame);

 private:
  struct Failure {
    std::string expected, found;
  };
  // Each returns false after recording a failure, or once the run was stopped.
  bool Execute(const ScriptCommand& cmd);
  bool NextFrame();
  bool Frame();
  bool RunFor(double seconds);
  bool Target(const std::string& target, engine::Vec3& aim);
  bool Fail(std::string expected, std::string found);
  void Print(const nlohmann::ordered_json& event);
  double Now();

  engine::Runtime& runtime_;
  std::ostream& out_;
  ScreenshotFn screenshot_;
  FrameFn frame_;
  Finger finger_;
  bool stopped_ = false;
  Failure failure_;
};

}  // namespace cakeparty
