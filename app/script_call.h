#pragma once

#include <string>

namespace engine {
class World;
}

namespace cakeparty {

// What a failed script step expected and found; both empty when it succeeded.
struct StepFailure {
  std::string expected, found;
  bool failed() const { return !expected.empty(); }
};

// Runs `operation` on the first live component of the target object that has it, as a button
// press would, with the argument the operation takes: none, a whole number, a string (the
// text as written) or an object (a TARGET). The target and an object argument may be
// inactive objects.
StepFailure CallOperation(engine::World& world, const std::string& target,
                          const std::string& operation, const std::string& arg, bool has_arg);

}  // namespace cakeparty
