/*
 * Passes the runtime's sound device its log and cache, then opens it and names the scene files
 * whose sounds it should make ahead, leaving the game to run silent if the device does not open.
 */
#include "platform/backend/sdl/window_sound.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/backend/sdl/sdl_audio.h"
#include "platform/runtime/runtime.h"

namespace engine::sdl {

void WindowSound::Connect(AppServices& app) {
  device_.SetLog([&app](const std::string& line) { app.Log(line); });
  device_.SetCache(audio::SoundCache(audio::SoundCache::UserFolder()));
}

void WindowSound::Start(Runtime& runtime) {
  std::string error;
  if (!device_.OpenDevice(&error)) {
    std::fprintf(stderr, "cakeparty: playing without sound: %s\n", error.c_str());
    return;
  }
  const std::vector<SceneEntry>& scenes = runtime.scenes().SceneList();
  const std::string folder = runtime.assets().Folder() + "/scenes/";
  std::vector<std::string> files;
  // An active index below 0 counts as 0, so the whole list is taken; index 2 of 5 scenes gives
  // files 2, 3 and 4, and the earlier scenes are left out.
  for (auto i = static_cast<std::size_t>(std::max(runtime.scenes().ActiveSceneIndex(), 0));
       i < scenes.size(); ++i) {
    files.push_back(folder + scenes[i].file);
  }
#if defined(__EMSCRIPTEN__)
  // A page has no threads to make them on: each is made when it first plays, and kept.
  (void)files;
#else
  device_.Preload(runtime.assets(), files);
#endif
}

void WindowSound::Pause(bool paused) { device_.Pause(paused); }

void WindowSound::Quit() { device_.QuitNow(); }

}  // namespace engine::sdl
