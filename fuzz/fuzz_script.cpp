// A headless script: parsed, then played against the game booted into its main menu, with the
// trace written as the runner writes it. Waits are cut short and scripts kept to their first
// lines so that one input stays a moment of game time; a wait that could never end is a
// finding of its own.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "app/headless_runner.h"
#include "app/script.h"
#include "fuzz/fuzz_world.h"
#include "platform/runtime/runtime.h"

namespace {

constexpr std::size_t kMaxCommands = 64;
constexpr double kMaxSeconds = 0.25;

void CheckFinite(const cakeparty::ParsedScript& script) {
  for (const cakeparty::ScriptCommand& cmd : script.commands) {
    if (!std::isfinite(cmd.seconds)) {
      std::fprintf(stderr, "line %d: %s: %g seconds\n", cmd.line, cmd.text.c_str(), cmd.seconds);
      __builtin_trap();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The runner names every failed line on the error stream; a fuzzer's stderr is its own.
  std::cerr.rdbuf(nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cakeparty::ParsedScript script = cakeparty::ParseScript(fuzz::Text(data, size));
  CheckFinite(script);
  if (script.commands.size() > kMaxCommands) script.commands.resize(kMaxCommands);
  for (cakeparty::ScriptCommand& cmd : script.commands) {
    cmd.seconds = std::min(cmd.seconds, kMaxSeconds);
  }
  engine::RuntimeOptions options;
  options.assets = std::make_unique<engine::Assets>(fuzz::GameAssets());
  options.seed = 1;
  options.first_scene = "MainMenu";
  engine::Runtime runtime(fuzz::GameTypes(), std::move(options));
  // The game's own folder boots; if not, no input is to blame.
  for (const std::string& problem : runtime.Boot()) {
    std::fprintf(stderr, "the game does not boot: %s\n", problem.c_str());
    std::abort();
  }
  std::ostringstream trace;
  cakeparty::HeadlessRunner runner(runtime, trace, nullptr);
  runner.Run(script, "fuzz.script");
  return 0;
}
