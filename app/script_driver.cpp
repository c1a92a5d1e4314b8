/*
 * Plays parsed script commands in order, running game frames as each one needs them, and stops at
 * the first that fails. Frames go through the finger, which is given NextFrame as its way to run
 * one, and NextFrame calls the function handed to Play. A false result travels back up to Play,
 * which reads stopped_ to tell a stopped run from a failure kept in failure_. Game events reach
 * the output through a trace listener, while inspect and fail events are printed directly.
 */
#include "app/script_driver.h"

#include <cstdio>
#include <iostream>

#include "app/inspect.h"
#include "app/script_call.h"
#include "app/target_resolver.h"
#include "app/trace_line.h"
#include "platform/runtime/runtime.h"

namespace cakeparty {
namespace {

// A hold carries the finger onto its goal in half a second, then rubs there.
constexpr double kHoldApproach = 0.5;
constexpr float kHoldRadius = 0.15f;

// %g drops trailing zeros, so 2.0 prints as "2 s" and 0.5 as "0.5 s".
std::string Seconds(double s) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g s", s);
  return buffer;
}

}  // namespace

// The finger's callback and the trace listener both hold `this`, so the driver must stay where it
// was built for as long as either can be called. frame_ is empty until Play sets it, and calling
// an empty std::function throws, so no frame may run through the driver before then.
ScriptDriver::ScriptDriver(engine::Runtime& runtime, std::ostream& out, ScreenshotFn screenshot)
    : runtime_(runtime),
      out_(out),
      screenshot_(std::move(screenshot)),
      finger_(runtime, [this] { return NextFrame(); }) {
  runtime_.trace().Listen([this](const nlohmann::json& event) { Print(PrintOrder(event)); });
}

void ScriptDriver::Print(const nlohmann::ordered_json& event) {
  out_ << TraceLine(Now(), event) << "\n";
}

double ScriptDriver::Now() { return runtime_.world().clock().Now(); }

// A stop records no failure, only stopped_, which is not reset afterwards. A failed frame leaves
// the switch and becomes an ordinary failure of the command that asked for the frame.
bool ScriptDriver::NextFrame() {
  switch (frame_()) {
    case engine::FrameOutcome::kRan:
      return true;
    case engine::FrameOutcome::kStopped:
      stopped_ = true;
      return false;
    case engine::FrameOutcome::kFailed:
      break;
  }
  return Fail("the scene to build", "problems in its file (see the log lines above)");
}

// Every frame runs through the finger, which notes how long each took for the moves.
bool ScriptDriver::Frame() { return finger_.Frame(); }

// The epsilon absorbs rounding in the summed frame times. Half a second at 1/60 s a frame is 30
// frames; if their sum came out a hair under 0.5, a bare comparison would run a 31st. Zero seconds
// runs no frame.
bool ScriptDriver::RunFor(double seconds) {
  const double end = Now() + seconds;
  while (Now() + engine::kTimeEpsilon < end) {
    // Quitting ends the wait as a success; Play then sees the request before the next command and
    // exits with 0.
    if (runtime_.app().QuitRequested()) return true;
    if (!Frame()) return false;
  }
  return true;
}

// `aim` is written only on success, and only active objects count. The point is taken once, so a
// finger sent there does not follow an object that moves later.
bool ScriptDriver::Target(const std::string& target, engine::Vec3& aim) {
  TargetLookup found = FindTarget(runtime_.world(), target);
  if (!found.object) return Fail("a target " + target, found.error);
  aim = AimPoint(*found.object);
  return true;
}

bool ScriptDriver::Fail(std::string expected, std::string found) {
  failure_ = {std::move(expected), std::move(found)};
  return false;
}

bool ScriptDriver::Execute(const ScriptCommand& cmd) {
  using Kind = ScriptCommand::Kind;
  switch (cmd.kind) {
    case Kind::kWait:
      return RunFor(cmd.seconds);
    case Kind::kTap: {
      engine::Vec3 aim;
      return Target(cmd.target, aim) && finger_.Tap(aim);
    }
    case Kind::kDrag:
    case Kind::kHold: {
      engine::Vec3 from, to;
      // Both ends are resolved before the finger goes down, so a missing second target fails
      // without a touch having begun.
      if (!Target(cmd.target, from) || !Target(cmd.other, to)) return false;
      if (cmd.kind == Kind::kDrag) return finger_.Drag(from, to, cmd.seconds);
      return finger_.Hold(from, to, kHoldApproach, kHoldRadius, cmd.seconds);
    }
    case Kind::kPress:
      return finger_.Press({cmd.x, cmd.y, 0});
    case Kind::kMove:
      return finger_.Move(finger_.Position(), {cmd.x, cmd.y, 0}, cmd.has_seconds ? cmd.seconds : 0);
    case Kind::kRelease:
      return finger_.Release();
    case Kind::kScreenshot: {
      // This text stands when no screenshot function was given; one that is called gets the string
      // to put its own error in.
      std::string error = "no screenshot renderer in this build";
      if (!screenshot_ || !screenshot_(runtime_, cmd.name, cmd.width, cmd.height, &error)) {
        return Fail("a screenshot written to " + cmd.name, error);
      }
      return true;
    }
    case Kind::kExpectScene: {
      // Without "within" the seconds are 0, so the deadline is now and a wrong scene fails at once
      // unless a load is pending. With 2 seconds from t = 10, frames run until about 12.
      const double end = Now() + cmd.seconds;
      // Cleared when the extra frame is granted, so that a scene which keeps asking for loads
      // cannot push the deadline back again and again.
      bool load_in_time = true;
      while (runtime_.scenes().ActiveSceneName() != cmd.name) {
        if (Now() + engine::kTimeEpsilon >= end) {
          // A load asked for in time still gets the frame that builds its scene, which comes a
          // frame later: 1/60 s headless, up to 0.1 s in a slow window.
          if (load_in_time && runtime_.scenes().HasPendingLoad()) {
            load_in_time = false;
            if (!Frame()) return false;
            continue;
          }
          std::string found = runtime_.scenes().ActiveSceneName();
          return Fail("scene \"" + cmd.name + "\"" +
                          (cmd.has_seconds ? " within " + Seconds(cmd.seconds) : ""),
                      "scene \"" + found + "\"");
        }
        if (!Frame()) return false;
      }
      return true;
    }
    case Kind::kExpectActive:
    case Kind::kExpectInactive: {
      bool want = cmd.kind == Kind::kExpectActive;
      // Active objects get no preference here, unlike in inspect and call: when the lookup goes by
      // name, an active and an inactive namesake are reported as ambiguous.
      TargetLookup found = FindTarget(runtime_.world(), cmd.target, /*active_only=*/false);
      if (!found.object) return Fail(cmd.target + (want ? " active" : " inactive"), found.error);
      if (found.object->ActiveInHierarchy() != want) {
        return Fail(cmd.target + (want ? " active" : " inactive"),
                    found.object->Path() + (want ? " inactive" : " active"));
      }
      return true;
    }
    case Kind::kExpectPref: {
      // A missing key reads as 0, so expecting 0 passes whether or not the key exists. Expecting 3
      // of a missing key fails and says that there is no such key.
      int value = runtime_.prefs().GetInt(cmd.name, 0);
      bool present = runtime_.prefs().HasKey(cmd.name);
      if (value != cmd.value || (!present && cmd.value != 0)) {
        return Fail("pref " + cmd.name + " = " + std::to_string(cmd.value),
                    present ? std::to_string(value) : "no such key (reads 0)");
      }
      return true;
    }
    case Kind::kSetPref:
      runtime_.prefs().SetInt(cmd.name, cmd.value);
      return true;
    case Kind::kInspect: {
      TargetLookup found = FindTargetAnywhere(runtime_.world(), cmd.target);
      if (!found.object) return Fail("a target " + cmd.target, found.error);
      nlohmann::ordered_json event = {{"event", "inspect"}, {"target", cmd.target}};
      // The inspected fields follow event and target; update() would replace either of those if a
      // field had the same key.
      event.update(InspectObject(*found.object));
      Print(event);
      return true;
    }
    case Kind::kKey:
      runtime_.back_key().Press();
      return Frame();
    case Kind::kCall: {
      // No frame runs after the call, so whatever the operation leaves to a later frame shows only
      // once a following command runs one.
      StepFailure failure =
          CallOperation(runtime_.world(), cmd.target, cmd.name, cmd.arg, cmd.has_arg);
      if (failure.failed()) return Fail(failure.expected, failure.found);
      return true;
    }
  }
  return true;
}

bool ScriptDriver::Readable(const ParsedScript& script, const std::string& script_name) {
  for (const std::string& e : script.errors) std::cerr << script_name << ": " << e << "\n";
  return script.errors.empty();
}

int ScriptDriver::Play(const ParsedScript& script, const std::string& script_name, FrameFn frame) {
  // One bad line keeps the whole script from starting, so no command runs against a half-read
  // script.
  if (!Readable(script, script_name)) return 1;
  frame_ = std::move(frame);
  for (const ScriptCommand& cmd : script.commands) {
    // A game that has quit counts as a success, and the commands that remain, expectations
    // included, are skipped.
    if (runtime_.app().QuitRequested()) return 0;
    // Emitted before the command runs, so that the script line stands in the trace ahead of the
    // events it causes.
    runtime_.trace().Emit("script", {{"line", cmd.line}, {"text", cmd.text}});
    if (!Execute(cmd)) {
      if (stopped_) return 0;
      // The failure is told twice: as a trace event on the output, and on stderr as one line that
      // starts with the script name and line number.
      Print(PrintOrder({{"event", "fail"},
                        {"line", cmd.line},
                        {"text", cmd.text},
                        {"expected", failure_.expected},
                        {"found", failure_.found}}));
      std::cerr << script_name << ":" << cmd.line << ": " << cmd.text << ": expected "
                << failure_.expected << ", found " << failure_.found << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace cakeparty
