/*
 * Starts the program: parses the options, finds and loads the assets, and hands over to the one
 * mode asked for. Help and scene formatting return before the assets are loaded; the other modes
 * share one type registry and one loaded asset catalogue. The headless and windowed modes each
 * build a runtime, set up where pictures go, and boot it before any frame runs. Both play scripts
 * through the same driver and differ in who supplies the frames. The exit code is 2 for a command
 * line that cannot be used and 1 for a check or run that failed.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/check.h"
#include "app/format_scenes.h"
#include "app/headless_runner.h"
#include "app/monkey.h"
#include "app/options.h"
#include "app/scene_option.h"
#include "app/script.h"
#include "app/script_driver.h"
#include "game/game_types.h"
#include "platform/audio/synth.h"
#include "platform/backend/sdl/offscreen.h"
#include "platform/backend/sdl/sdl_app.h"
#include "platform/backend/sdl/sdl_audio.h"
#include "platform/backend/sdl/sdl_paths.h"
#include "platform/backend/sdl/sprite_check.h"
#include "platform/backend/sdl/subject_picture.h"
#include "platform/backend/sdl/text_cache.h"
#include "platform/runtime/runtime.h"
#include "platform/system/recording_android_bridge.h"
#include "platform/text/catalogue.h"

#if defined(__EMSCRIPTEN__)
#include "platform/backend/sdl/web/web_download.h"
#endif

namespace {

using cakeparty::Options;

// The asset folder: as given; else the installed one, found from the executable's folder
// (bin/../share/cakeparty), or an "assets" folder beside it; else the source tree's, for a run
// from the build tree.
std::string AssetFolder(const Options& options) {
  // A folder given by hand is taken without a look inside, so a wrong one shows up as problems
  // later and does not fall back to another.
  if (!options.assets_dir.empty()) return options.assets_dir;
  const std::filesystem::path executable = engine::sdl::ExecutableFolder();
  if (!executable.empty()) {
    for (const std::filesystem::path& folder :
         {executable / CAKEPARTY_INSTALLED_ASSETS, executable / "assets"}) {
      std::error_code ec;
      // The scene list is the mark of an asset folder: a folder that merely has the right name is
      // passed over. With the error code, a folder that cannot be examined counts as not found
      // instead of throwing.
      if (std::filesystem::exists(folder / "scenes" / "scenes.json", ec)) {
        // Resolves the ".." of the installed path, so messages show a plain folder; if that fails,
        // the ".." is removed from the text of the path alone.
        std::filesystem::path canonical = std::filesystem::weakly_canonical(folder, ec);
        return (ec ? folder.lexically_normal() : canonical).string();
      }
    }
  }
  return CAKEPARTY_ASSETS_DIR;
}

// Used both to open the store and to name it among the window's own files, so the two cannot drift
// apart.
std::string StorePath(const std::string& data_dir) { return data_dir + "/prefs.sqlite"; }

std::unique_ptr<engine::Prefs> OpenPrefs(const std::string& data_dir) {
  // No data folder means preferences that live in memory and end with the run.
  if (data_dir.empty()) return std::make_unique<engine::MemoryPrefs>();
  return engine::OpenSqlitePrefs(StorePath(data_dir),
                                 [](const std::string& line) { std::cerr << line << "\n"; });
}

// Every problem that keeps the game from starting, so an author can fix them in one go.
bool BootOrReport(engine::Runtime& runtime) {
  std::vector<std::string> problems = runtime.Boot();
  for (const std::string& problem : problems) std::cerr << problem << "\n";
  return problems.empty();
}

// Gathers the findings on assets, sprites and the font before printing any, so one run lists them
// together. They go to stdout, being this mode's result, and a single one makes the exit code 1.
int Check(engine::TypeRegistry& types, const engine::Assets& assets) {
  std::vector<std::string> problems = cakeparty::CheckAssets(types, assets);
  for (std::string& p : engine::sdl::CheckSprites(assets)) problems.push_back(std::move(p));
  if (std::string font = engine::sdl::TextCache::FontProblem(); !font.empty()) {
    problems.push_back(font);
  }
  for (const std::string& p : problems) std::cout << p << "\n";
  if (!problems.empty()) {
    std::cout << problems.size() << " problem" << (problems.size() == 1 ? "" : "s") << " found\n";
    return 1;
  }
  std::cout << "all scenes, " << assets.Sprites().size() << " sprites and "
            << assets.Sounds().size() << " sounds are fine\n";
  return 0;
}

int RenderSound(const engine::Assets& assets, const Options& options) {
  const engine::SoundAsset* sound = assets.FindSound(options.sound_name);
  if (!sound) {
    std::cerr << "cakeparty: no sound named \"" << options.sound_name << "\" in " << assets.Folder()
              << "/sounds\n";
    return 1;
  }
  engine::audio::SynthResult result = engine::audio::Synthesize(sound->description);
  // The synthesizer's errors are printed in full before the result is judged, and a failed sound
  // returns before a file is written.
  for (const std::string& e : result.errors) std::cerr << sound->source << ": " << e << "\n";
  if (!result.ok()) return 1;
  if (!engine::audio::WriteWav(result.clip, options.sound_file)) {
    std::cerr << "cakeparty: cannot write " << options.sound_file << "\n";
    return 1;
  }
  std::cout << options.sound_file << ": " << result.clip.Seconds() << " s\n";
  return 0;
}

// False, with a line on stderr, if the file cannot be read.
bool ReadScript(const std::string& path, cakeparty::ParsedScript& script) {
  std::ifstream file(path);
  if (!file) {
    std::cerr << "cakeparty: cannot read the script " << path << "\n";
    return false;
  }
  std::stringstream text;
  text << file.rdbuf();
  // True means only that the file could be opened. Whether the script parsed is for
  // ScriptDriver::Readable to say, which both the headless and the windowed run ask before
  // playing.
  script = cakeparty::ParseScript(text.str());
  return true;
}

bool Screenshot(engine::Runtime& runtime, const std::string& file, int width, int height,
                std::string* error) {
  return engine::sdl::SaveScreenshot(runtime, width, height, file, error);
}

// The pictures of what a child made go to the data folder. A headless run keeps the user's own
// pictures folder out of it: its copies go to the data folder's "Pictures".
void KeepPictures(engine::Runtime& runtime, const std::string& data_dir, bool headless) {
  // Without a data folder the keepsakes are left as the runtime made them: none of the callbacks
  // below is set.
  if (data_dir.empty()) return;
  engine::Keepsakes& keepsakes = runtime.app().keepsakes;
  keepsakes.data_folder = data_dir;
  // The callback holds a reference to the runtime, so the runtime must not go away while it can be
  // called. Both callers keep it as a local until their run is over.
  keepsakes.draw_alone = [&runtime](const engine::Object& subject, const std::string& path,
                                    std::string* error) {
    return engine::sdl::SaveSubjectPicture(runtime, subject, path, error);
  };
  if (headless) {
    // Captures a copy of the path, so the callback does not depend on the caller's string.
    keepsakes.pictures_folder = [data_dir] { return data_dir + "/Pictures"; };
  } else {
#if defined(__EMSCRIPTEN__)
    // A page has no pictures folder; the browser keeps a download with the user's downloads.
    keepsakes.hand_over = engine::web::OfferDownload;
#else
    keepsakes.pictures_folder = engine::sdl::UserPicturesFolder;
#endif
  }
}

int Headless(engine::TypeRegistry& types, const Options& options,
             std::unique_ptr<engine::Assets> assets) {
  cakeparty::ParsedScript script;
  // Read before the runtime is built, so a mistyped path fails at once.
  if (!ReadScript(options.script, script)) return 1;

  engine::RuntimeOptions runtime_options;
  runtime_options.assets = std::move(assets);
  runtime_options.prefs = OpenPrefs(options.data_dir);
  runtime_options.seed = options.seed;
  runtime_options.first_scene = options.scene;
  runtime_options.preferred_languages =
      engine::LanguagesFromEnvironment(std::getenv("LANGUAGE"), std::getenv("LANG"));
  engine::Runtime runtime(types, std::move(runtime_options));
  std::unique_ptr<engine::RecordingAndroidBridge> android;
  if (options.android) {
    // The bridge needs the runtime's world, so it comes after the runtime, and it is set before
    // booting so that the game has it from the start. The app gets a plain pointer; `android`
    // keeps the ownership and must last while frames run.
    android = std::make_unique<engine::RecordingAndroidBridge>(runtime.world());
    runtime.app().SetAndroidBridge(android.get());
  }
  KeepPictures(runtime, options.data_dir, true);
  // Made before booting, so its driver exists before the first frame, as in a windowed replay.
  cakeparty::HeadlessRunner runner(runtime, std::cout, Screenshot);
  if (!BootOrReport(runtime)) return 1;
  int code = runner.Run(script, options.script);
  // What the last steps posted has had no frame to show it in.
  runtime.app().DeliverQueued();
  return code;
}

int Windowed(engine::TypeRegistry& types, const Options& options,
             std::unique_ptr<engine::Assets> assets,
             std::chrono::steady_clock::time_point started) {
  // A replay starts from what its script expects, as a headless run does: the player's own
  // preferences are neither read nor changed unless --data-dir names a folder.
  const bool replay = !options.script.empty();
  cakeparty::ParsedScript script;
  // Both tests come before the window and the audio, so a script that cannot be read or parsed
  // ends the run without opening either.
  if (replay && !(ReadScript(options.script, script) &&
                  cakeparty::ScriptDriver::Readable(script, options.script))) {
    return 1;
  }

  engine::RuntimeOptions runtime_options;
  runtime_options.assets = std::move(assets);
  std::string data_dir =
      options.data_dir.empty() && !replay ? engine::sdl::UserDataFolder() : options.data_dir;
  runtime_options.prefs = OpenPrefs(data_dir);
  runtime_options.seed = options.seed;
  runtime_options.first_scene = options.scene;
  runtime_options.preferred_languages = engine::sdl::PreferredLanguages();
  std::unique_ptr<engine::sdl::SdlAudio> audio = engine::sdl::SdlAudio::Create();
  // RunWindowed needs the SDL device itself while the runtime owns it. The reference is taken
  // before the move, which empties `audio` but leaves the device where it is, and it holds as long
  // as the runtime does.
  engine::sdl::SdlAudio& sound = *audio;
  runtime_options.audio = std::move(audio);
  engine::Runtime runtime(types, std::move(runtime_options));
  KeepPictures(runtime, data_dir, false);
  if (!BootOrReport(runtime)) return 1;
  engine::sdl::WindowOptions window;
  window.width = options.window_width;
  window.height = options.window_height;
  window.fullscreen = options.fullscreen;
  window.max_frames = options.frames;
  window.record_path = options.record;
  // Preferences in memory have no file to name.
  if (!data_dir.empty()) window.own_files.push_back(StorePath(data_dir));
  // Timing is reported for runs that end by themselves, after a number of frames or with the
  // script, and not for ordinary play.
  window.report_timing = options.frames > 0 || replay;
  window.started = started;
  if (!replay) return engine::sdl::RunWindowed(runtime, sound, window);

  // Listening from before the first frame, so the trace has the boot scene's load too.
  cakeparty::ScriptDriver driver(runtime, std::cout, Screenshot);
  // The roles are turned round here: the window hands the driver a function that runs its next
  // frame, and the driver's result becomes the window's. The references captured are to locals
  // that outlast RunWindowed.
  window.driver = [&](const std::function<engine::FrameOutcome()>& next_frame) {
    return driver.Play(script, options.script, next_frame);
  };
  return engine::sdl::RunWindowed(runtime, sound, window);
}

}  // namespace

int main(int argc, char** argv) {
  // Taken before anything else, so the start time given to the window covers parsing the options
  // and loading the assets.
  const auto started = std::chrono::steady_clock::now();
  cakeparty::ParsedOptions parsed =
      cakeparty::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::cerr << "cakeparty: " << parsed.error << "\n" << cakeparty::Usage();
    return 2;
  }
  const Options& options = parsed.options;
  if (options.mode == Options::Mode::kHelp) {
    std::cout << cakeparty::Usage();
    return 0;
  }
  // Text only: no catalogue to load, so it runs in a moment and on broken art too.
  if (options.mode == Options::Mode::kFormatScenes) {
    return cakeparty::FormatScenes(AssetFolder(options), options.format_paths, options.format_check,
                                   std::cout, std::cerr);
  }

  engine::TypeRegistry types;
  engine::RegisterPlatformTypes(types);
  game::RegisterGameTypes(types);
  std::unique_ptr<engine::Assets> assets = engine::Assets::Load(AssetFolder(options));
  // Needs the loaded assets' folder to look in, so it cannot be part of parsing the options. A
  // wrong scene name still counts as a wrong command line and returns 2.
  if (!options.scene.empty()) {
    std::string error = cakeparty::SceneOptionError(assets->Folder(), options.scene);
    if (!error.empty()) {
      std::cerr << "cakeparty: " << error << "\n" << cakeparty::Usage();
      return 2;
    }
  }

  // The headless and windowed modes take the assets over, so nothing after the switch may use
  // them; the other modes only borrow them.
  switch (options.mode) {
    case Options::Mode::kCheck:
      return Check(types, *assets);
    case Options::Mode::kHeadless:
      return Headless(types, options, std::move(assets));
    case Options::Mode::kRenderSound:
      return RenderSound(*assets, options);
    case Options::Mode::kWindow:
      return Windowed(types, options, std::move(assets), started);
    case Options::Mode::kMonkey: {
      cakeparty::MonkeyOptions monkey;
      monkey.events = options.monkey_events;
      // Without a seed the random player uses 1, so two plain runs start alike. The other modes
      // pass the missing seed on to the runtime.
      monkey.seed = options.seed.value_or(1);
      monkey.first_scene = options.scene;
      return cakeparty::Monkey(types, *assets, monkey, std::cout).Run();
    }
    // Both have returned above. With no default label, a compiler can warn when a new mode lacks a
    // case.
    case Options::Mode::kFormatScenes:
    case Options::Mode::kHelp:
      break;
  }
  return 0;
}
