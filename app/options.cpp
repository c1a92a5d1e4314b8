/*
 * Turns the words of a command line into one set of options or one error message. A single loop
 * takes the words in order and stores values and modes as they come. The checks after the loop
 * judge combinations, because a flag that decides them may stand anywhere in the line. The first
 * error ends the parsing, and the options can then be half filled, so a caller has to look at the
 * error before using them.
 */
#include "app/options.h"

#include "app/number_text.h"

namespace cakeparty {

const char* Usage() {
  return "usage: cakeparty [options]                   play in a window\n"
         "       cakeparty --headless --script FILE    play a script without a display, print the "
         "trace\n"
         "       cakeparty --script FILE --window WxH  play a script in a window, in real time\n"
         "       cakeparty --check                     validate every scene and asset\n"
         "       cakeparty --monkey EVENTS             a seeded random player through every "
         "scene, headless\n"
         "       cakeparty --render-sound NAME FILE    write a synthesised sound as a WAV file\n"
         "       cakeparty --format-scenes [--check] [PATH...]\n"
         "                                             lay out scene files for people to read;\n"
         "                                             --check lists the files it would change\n"
         "options: --data-dir DIR  --assets DIR  --seed N  --window WxH  --fullscreen\n"
         "         --frames N  --record FILE  --scene NAME  --platform android (headless)\n";
}

// The words must not include the program name: reading starts at index 0, and the name would be
// taken for a stray path.
ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  bool headless = false;
  bool window_asked = false;  // --window or --fullscreen
  bool format_scenes = false;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the word after the option, whatever it looks like, and moves i onto it so that the
    // loop does not read it again as an option. The reference a still names the option itself,
    // which the error needs. Null means that the error is already set.
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        parsed.error = a + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--headless") {
      headless = true;
    } else if (a == "--script") {
      if (auto* v = value("a script file")) o.script = *v;
    } else if (a == "--check") {
      o.mode = Options::Mode::kCheck;
    } else if (a == "--format-scenes") {
      format_scenes = true;
    } else if (a == "--render-sound") {
      // Two words are needed, so value, which checks for one, does not serve here. With
      // "--render-sound" at index 0, there must be at least three words.
      if (i + 2 >= args.size()) {
        parsed.error = "--render-sound needs a sound name and a WAV file";
      } else {
        o.mode = Options::Mode::kRenderSound;
        o.sound_name = args[++i];
        o.sound_file = args[++i];
      }
    } else if (a == "--data-dir") {
      if (auto* v = value("a folder")) o.data_dir = *v;
    } else if (a == "--assets") {
      if (auto* v = value("a folder")) o.assets_dir = *v;
    } else if (a == "--seed") {
      std::uint64_t seed;
      if (auto* v = value("a number"); v && ReadCount(*v, seed)) {
        o.seed = seed;
      } else if (parsed.error.empty()) {
        // Only for a word that was given but refused. When the word is missing, value has already
        // set its own message, and the condition above keeps it.
        parsed.error = "--seed needs a whole number from 0 to 18446744073709551615";
      }
    } else if (a == "--window") {
      int w = 0, h = 0;
      if (auto* v = value("a size like 1280x720"); v && ReadSize(*v, w, h)) {
        o.window_width = w;
        o.window_height = h;
        window_asked = true;
      } else if (parsed.error.empty()) {
        parsed.error = "--window needs a size like 1280x720";
      }
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
      window_asked = true;
    } else if (a == "--frames") {
      int n;
      // The order of the tests matters: n has no value until ReadWholeNumber succeeds, so it is
      // compared with zero last.
      if (auto* v = value("a number"); v && ReadWholeNumber(*v, n) && n > 0) {
        o.frames = n;
      } else if (parsed.error.empty()) {
        parsed.error = "--frames needs a whole number from 1 to 2147483647";
      }
    } else if (a == "--record") {
      if (auto* v = value("a file")) o.record = *v;
    } else if (a == "--scene") {
      if (auto* v = value("a scene name")) o.scene = *v;
    } else if (a == "--platform") {
      if (auto* v = value("a platform (android)")) {
        if (*v == "android") {
          o.android = true;
        } else {
          parsed.error = "--platform knows only android, not " + *v;
        }
      }
    } else if (a == "--monkey") {
      int n;
      if (auto* v = value("a number of events"); v && ReadWholeNumber(*v, n) && n > 0) {
        o.mode = Options::Mode::kMonkey;
        o.monkey_events = n;
      } else if (parsed.error.empty()) {
        parsed.error = "--monkey needs a whole number of events above zero";
      }
    } else if (a == "--help" || a == "-h") {
      o.mode = Options::Mode::kHelp;
    } else if (!a.empty() && a[0] != '-') {
      // Whether a bare word is allowed depends on --format-scenes, which may come later, so it is
      // kept and judged after the loop.
      positional.push_back(a);
    } else {
      // An empty word ends up here too, since the branch above tests for it before looking at its
      // first character.
      parsed.error = "unknown option " + a;
    }
    if (!parsed.error.empty()) return parsed;
  }
  // Only the headless run has a recording bridge to stand in for a device.
  if (o.android && !headless && o.mode != Options::Mode::kHelp) {
    parsed.error = "--platform android needs --headless";
    return parsed;
  }
  if (format_scenes && o.mode != Options::Mode::kHelp) {
    if (headless || o.mode == Options::Mode::kRenderSound) {
      parsed.error = "--format-scenes cannot be combined with --headless or --render-sound";
    } else {
      // Here --check is not a mode of its own but a variant of formatting. It has to be read from
      // the mode before the next line overwrites it; "--check --format-scenes" and the reverse
      // order both give kFormatScenes with format_check true.
      o.format_check = o.mode == Options::Mode::kCheck;
      o.mode = Options::Mode::kFormatScenes;
      o.format_paths = std::move(positional);
    }
    return parsed;
  }
  if (!positional.empty()) {
    parsed.error = "unknown option " + positional.front();
    return parsed;
  }
  if (headless) {
    // No option sets kWindow, it is only the default, so any other value means that a flag has
    // already chosen a mode.
    if (o.mode != Options::Mode::kWindow) {
      parsed.error = "--headless cannot be combined with --check, --render-sound or --monkey";
    } else if (o.script.empty()) {
      parsed.error = "--headless needs --script FILE";
    } else {
      o.mode = Options::Mode::kHeadless;
    }
  } else if (!o.script.empty() && o.mode == Options::Mode::kWindow) {
    // Asked for by name, so that a script meant for a test never opens a window by mistake.
    if (!window_asked) {
      parsed.error =
          "--script needs --headless, or --window WxH (or --fullscreen) to play it in a "
          "window";
    } else if (!o.record.empty()) {
      parsed.error = "--record cannot be combined with --script: the script drives the pointer";
    }
  } else if (!o.script.empty()) {
    parsed.error = "--script needs --headless";
  }
  // An error from the checks above is kept, not replaced. Formatting has already returned, so the
  // modes that refuse a scene here are kCheck and kRenderSound.
  if (parsed.error.empty() && !o.scene.empty() && o.mode != Options::Mode::kHeadless &&
      o.mode != Options::Mode::kWindow && o.mode != Options::Mode::kMonkey &&
      o.mode != Options::Mode::kHelp) {
    parsed.error = "--scene is for playing, headless or in a window";
  }
  return parsed;
}

}  // namespace cakeparty
