#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cakeparty {

// The command line. Every mode takes --data-dir, --assets and --seed.
struct Options {
  enum class Mode { kWindow, kHeadless, kCheck, kRenderSound, kFormatScenes, kMonkey, kHelp };
  Mode mode = Mode::kWindow;
  std::string script;      // --script FILE: headless, or in a window with --window or --fullscreen
  std::string data_dir;    // --data-dir DIR: where the preferences live
  std::string assets_dir;  // --assets DIR
  std::optional<std::uint64_t> seed;
  int window_width = 1280, window_height = 720;
  bool fullscreen = false;
  int frames = -1;                     // --frames N: quit after N presented frames
  std::string record;                  // --record FILE
  std::string sound_name, sound_file;  // --render-sound NAME FILE.wav
  std::string scene;                   // --scene NAME: the first scene, instead of build index 0
  bool android = false;                // --platform android (headless): a recording bridge
  long monkey_events = 0;              // --monkey EVENTS: a random player, headless

  // --format-scenes [--check] [PATH...]
  bool format_check = false;
  std::vector<std::string> format_paths;
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the command line is fine
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
const char* Usage();

}  // namespace cakeparty
