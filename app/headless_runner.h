#pragma once

#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>

#include "app/script.h"
#include "platform/core/math.h"

namespace engine {
class Runtime;
}

namespace cakeparty {

using ScreenshotFn = std::function<bool(engine::Runtime&, const std::string& file, int width,
                                        int height, std::string* error)>;

// Plays a script against a booted runtime in game time, at exactly 60 frames a second, and
// prints the trace: one JSON object a line, "t" the game time since the run began. Returns the
// exit code: 0 when the script ran to its end (or the game quit), 1 when an expectation
// failed, a target was not found or a scene could not be built.
class HeadlessRunner {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  HeadlessRunner(engine::Runtime& runtime, std::ostream& out, ScreenshotFn screenshot);
  int Run(const ParsedScript& script, const std::string& script_name);

 private:
  struct Failure {
    std::string expected, found;
  };
  // Each returns false after recording a failure.
  bool Execute(const ScriptCommand& cmd);
  bool Frame();
  bool RunFor(double seconds);
  bool PointerTo(engine::Vec3 world);
  bool MovePointer(engine::Vec3 from, engine::Vec3 to, double seconds);
  bool Target(const std::string& target, engine::Vec3& aim);
  bool Fail(std::string expected, std::string found);
  void Print(const nlohmann::ordered_json& event);

  engine::Runtime& runtime_;
  std::ostream& out_;
  ScreenshotFn screenshot_;
  engine::Vec3 pointer_{0, 0, 0};
  Failure failure_;
};

}  // namespace cakeparty
