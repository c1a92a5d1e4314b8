#include "platform/backend/sdl/sdl_app.h"

#include <cstdio>
#include <string>

#include "platform/backend/sdl/frame_loop.h"
#include "platform/backend/sdl/heap_arenas.h"
#include "platform/backend/sdl/input_events.h"
#include "platform/backend/sdl/input_recorder.h"
#include "platform/backend/sdl/raster_pool.h"
#include "platform/backend/sdl/sprite_prefetch.h"
#include "platform/backend/sdl/window.h"
#include "platform/backend/sdl/window_sound.h"
#include "platform/runtime/runtime.h"
#include "platform/system/desktop_opener.h"

#if defined(__EMSCRIPTEN__)
#include "platform/backend/sdl/web/web_trace.h"
#endif

namespace engine::sdl {
namespace {

// Links open in the desktop's browser, and the game's log lines go to stderr.
void ConnectServices(Runtime& runtime) {
  AppServices& app = runtime.app();
  app.url_opener = [&app](const std::string& address) {
#if defined(__EMSCRIPTEN__)
    // A browser opens no file of the page's own; the game's pages are the site's files, at the
    // same paths beside the page (tools/web/web.cmake copies them).
    const std::string opened = app.OwnPagePath(address).value_or(address);
#else
    const std::string& opened = address;
#endif
    if (std::string problem = DesktopOpenerProblem(); !problem.empty()) {
      app.Log("cannot open " + address + ": " + problem);
    } else if (SDL_OpenURL(opened.c_str()) != 0) {
      app.Log("cannot open " + address + ": " + SDL_GetError());
    }
  };
  runtime.trace().Listen([](const nlohmann::json& event) {
    if (event.value("event", "") != "log") return;
    std::fprintf(stderr, "%s\n", event.value("line", "").c_str());
  });
}

}  // namespace

int RunWindowed(Runtime& runtime, SdlAudio& device, const WindowOptions& options) {
  ShareHeaps();
  std::string error;
  ConnectServices(runtime);
#if defined(__EMSCRIPTEN__)
  if (!options.driver) web::TraceOrdinaryPlay(runtime);
#endif
  WindowSound sound(device);
  sound.Connect(runtime.app());
  InputRecorder recorder;
  const bool recording = !options.record_path.empty();
  if (recording && !recorder.Open(options.record_path, &error, options.own_files)) {
    std::fprintf(stderr, "cakeparty: %s\n", error.c_str());
    return 1;
  }

  // The first frame loads the boot scene at game time 0, as a replay's does. It runs before the
  // window opens, so that the scene's sprites can be rasterised on other threads while the
  // window takes its time; they are drawn at the size the window asks for, which it usually gets
  // (and if not, the first frame rasterises them as any other would). A full screen's size is
  // not known until it is open.
  runtime.camera().SetViewport(options.width, options.height);
  const FrameOutcome boot = RunGameFrame(runtime, recorder, 0);
  if (boot == FrameOutcome::kFailed) return 1;
  if (boot == FrameOutcome::kStopped) return 0;
  RasterPool pool(RasterPool::DefaultWorkers());
  SpritePrefetch prefetch(pool);
  if (!options.fullscreen) prefetch.Start(runtime.world(), runtime.camera());

  Window window;
  if (!window.Open(options, &error)) {
    std::fprintf(stderr, "cakeparty: %s\n", error.c_str());
    return 1;
  }
  window.drawer().sprites().UsePool(&pool);
  prefetch.HandTo(window.drawer().sprites());
  InputEvents events(runtime, recording ? &recorder : nullptr);
  events.OnToggleFullscreen([&window] { window.ToggleFullscreen(); });

  FrameLoop loop(runtime, window, sound, events, recorder, prefetch, options);
  loop.ShowFirst();
  // Neither the device nor the sounds hold the first frame back: they start once it is up.
  if (!loop.Finished()) sound.Start(runtime);
  int code = 0;
  if (options.driver) {
    code = options.driver([&loop] { return loop.Next(); });
  } else {
    FrameOutcome frame = FrameOutcome::kRan;
    while (frame == FrameOutcome::kRan) frame = loop.Next();
    code = frame == FrameOutcome::kFailed ? 1 : 0;
  }
  sound.Quit();
  if (!recorder.Close(&error)) {
    std::fprintf(stderr, "cakeparty: %s\n", error.c_str());
    code = 1;
  }
  if (options.report_timing) loop.Report();
  window.LeaveForExit();
  return code;
}

}  // namespace engine::sdl
