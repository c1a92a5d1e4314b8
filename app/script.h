#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cakeparty {

// The longest a single step may take, in seconds of game time: an hour is more than any test
// of the game needs, and short enough that a mistyped number ends rather than runs forever.
constexpr double kMaxScriptSeconds = 3600;
// The largest screenshot: no side longer, and no more pixels, than a 16:9 frame this wide (about
// 150 MB of pixels, drawn and written in a few seconds).
constexpr int kMaxScreenshotSide = 8192;
constexpr long long kMaxScreenshotPixels = kMaxScreenshotSide * (kMaxScreenshotSide * 9LL / 16);

// One line of a headless script, parsed. Targets stay text: they are resolved against the
// scene that is running when the line starts.
struct ScriptCommand {
  enum class Kind {
    kWait,
    kTap,
    kDrag,
    kHold,
    kPress,
    kMove,
    kRelease,
    kScreenshot,
    kExpectScene,
    kExpectActive,
    kExpectInactive,
    kExpectPref,
    kSetPref,
    kInspect,
    kCall,
    kKey,
  };
  Kind kind;
  int line = 0;
  std::string text;           // the line as written
  std::string target, other;  // TARGET and the second TARGET of drag and hold
  std::string name;           // scene name, preference key, file, operation, key
  std::string arg;            // the argument of call, as written
  bool has_arg = false;
  double seconds = 0;  // wait, over, for, within
  bool has_seconds = false;
  float x = 0, y = 0;
  int value = 0;
  int width = 1920, height = 1080;  // screenshot size
};

struct ParsedScript {
  std::vector<ScriptCommand> commands;
  std::vector<std::string> errors;  // "line N: ..." for every line that does not parse
};

ParsedScript ParseScript(const std::string& text);

}  // namespace cakeparty
