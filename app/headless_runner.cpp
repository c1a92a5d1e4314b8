/*
 * Joins the script driver to a runtime: the driver asks for frames, and each one it gets advances
 * the game by the fixed step kFrame.
 */
#include "app/headless_runner.h"

#include "platform/runtime/runtime.h"

namespace cakeparty {

HeadlessRunner::HeadlessRunner(engine::Runtime& runtime, std::ostream& out, ScreenshotFn screenshot)
    : runtime_(runtime), driver_(runtime, out, std::move(screenshot)) {}

int HeadlessRunner::Run(const ParsedScript& script, const std::string& script_name) {
  // Tested before the first frame, so an unreadable script loads no scene.
  if (!ScriptDriver::Readable(script, script_name)) return 1;
  // The first frame loads the boot scene at t = 0.
  if (!runtime_.Frame(0)) return 1;
  return driver_.Play(script, script_name, [this] {
    return runtime_.Frame(kFrame) ? engine::FrameOutcome::kRan : engine::FrameOutcome::kFailed;
  });
}

}  // namespace cakeparty
