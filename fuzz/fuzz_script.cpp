// A headless script: parsed, then played against the game booted into one of its scenes, with
// the trace written as the runner writes it. A script that names a scene as the tests' scripts
// do (`# args: --scene NAME`) plays there; any other plays in a scene its text picks, so that
// every scene's operations, bindings and lists are reached. Waits are cut short and scripts kept to
// their first lines so that one input stays a moment of game time; a wait that could never end is a
// finding of its own.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "app/script.h"
#include "fuzz/fuzz_world.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_list.h"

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

const std::vector<std::string>& SceneNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> problems;
    std::vector<std::string> all;
    for (const engine::SceneEntry& entry :
         engine::ReadSceneList(std::string(CAKEPARTY_ASSETS_DIR) + "/scenes", problems)) {
      all.push_back(entry.name);
    }
    if (all.empty()) {
      std::fprintf(stderr, "the game's scene list has no scenes\n");
      std::abort();
    }
    return all;
  }();
  return names;
}

std::string SceneFor(const std::string& text) {
  const std::string flag = "--scene ";
  if (std::size_t at = text.find(flag); at != std::string::npos) {
    const std::size_t start = at + flag.size();
    const std::string named = text.substr(start, text.find_first_of(" \n", start) - start);
    for (const std::string& name : SceneNames()) {
      if (name == named) return name;
    }
  }
  return SceneNames()[std::hash<std::string>()(text) % SceneNames().size()];
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The runner names every failed line on the error stream; a fuzzer's stderr is its own.
  std::cerr.rdbuf(nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::Text(data, size);
  cakeparty::ParsedScript script = cakeparty::ParseScript(text);
  CheckFinite(script);
  if (script.commands.size() > kMaxCommands) script.commands.resize(kMaxCommands);
  for (cakeparty::ScriptCommand& cmd : script.commands) {
    cmd.seconds = std::min(cmd.seconds, kMaxSeconds);
  }
  engine::RuntimeOptions options;
  options.assets = std::make_unique<engine::Assets>(fuzz::GameAssets());
  options.seed = 1;
  options.first_scene = SceneFor(text);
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
