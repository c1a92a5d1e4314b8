#include "platform/backend/sdl/sdl_app.h"

#include <SDL_image.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/backend/sdl/input_events.h"
#include "platform/backend/sdl/input_recorder.h"
#include "platform/backend/sdl/sdl_audio.h"
#include "platform/backend/sdl/sdl_renderer.h"
#include "platform/backend/sdl/sprite_prefetch.h"
#include "platform/runtime/runtime.h"

namespace engine::sdl {
namespace {

constexpr const char* kTitle = "Cake Party";
// How long a new scene may wait for its sprites with the last frame still showing, before it is
// drawn with whatever it lacks rasterised on the spot.
constexpr double kSceneWaitSeconds = 0.5;

// The window, its renderer and the world drawn into it.
class Window {
 public:
  ~Window() {
    drawer_.reset();
    if (left_for_exit_) return;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool Open(const WindowOptions& options, std::string* error) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Fingers are read as fingers; the mouse events SDL would make of them are not wanted.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      *error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    started_ = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (!window_) {
      *error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      *error = std::string("cannot draw in the window: ") + SDL_GetError();
      return false;
    }
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 &&
        mode.refresh_rate > 0) {
      refresh_rate_ = mode.refresh_rate;
    }
    drawer_ = WorldRenderer::Create(renderer_, error);
    return drawer_ != nullptr;
  }

  // For a quit: the window, its renderer and the display connection are left for the process's
  // end to drop, which it does at once, where tearing down the GL context waits for its threads.
  void LeaveForExit() { left_for_exit_ = true; }

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  WorldRenderer& drawer() { return *drawer_; }
  int refresh_rate() const { return refresh_rate_; }

  bool Hidden() const {
    return SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED);
  }
  void ToggleFullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  // In the window's own coordinates (points), which differ from pixels on high-DPI screens.
  Vec2 Size() const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
  }
  Vec2 OutputSize() const {
    int pw = 1, ph = 1;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    return {static_cast<float>(pw), static_cast<float>(ph)};
  }

 private:
  bool started_ = false;
  bool left_for_exit_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<WorldRenderer> drawer_;
  int refresh_rate_ = 60;
};

void ConnectServices(Runtime& runtime) {
  AppServices& app = runtime.app();
  app.url_opener = [&app](const std::string& address) {
    if (SDL_OpenURL(address.c_str()) != 0)
      app.Log("cannot open " + address + ": " + SDL_GetError());
  };
  runtime.trace().Listen([](const nlohmann::json& event) {
    if (event.value("event", "") != "log") return;
    std::fprintf(stderr, "%s\n", event.value("line", "").c_str());
  });
  if (auto* audio = dynamic_cast<SdlAudio*>(&runtime.audio().device())) {
    audio->SetLog([&app](const std::string& line) { app.Log(line); });
    audio->SetCache(audio::SoundCache(audio::SoundCache::UserFolder()));
  }
}

// The sound device opens, and sounds are made, once the first frame is up, so that neither holds
// it back: the scene being entered first, then the ones after it in the scene list.
void StartSound(Runtime& runtime) {
  auto* audio = dynamic_cast<SdlAudio*>(&runtime.audio().device());
  if (!audio) return;
  std::string error;
  if (!audio->OpenDevice(&error)) {
    std::fprintf(stderr, "cakeparty: playing without sound: %s\n", error.c_str());
    return;
  }
  const std::vector<SceneEntry>& scenes = runtime.scenes().SceneList();
  const std::string folder = runtime.assets().Folder() + "/scenes/";
  std::vector<std::string> files;
  for (auto i = static_cast<std::size_t>(std::max(runtime.scenes().ActiveSceneIndex(), 0));
       i < scenes.size(); ++i) {
    files.push_back(folder + scenes[i].file);
  }
  audio->Preload(runtime.assets(), files);
}

// Whatever sounds stops now, and nothing waits for a tune half-made or for the device to drain:
// the preferences are written as they change, so a quit has nothing left to save.
void QuitSound(Runtime& runtime) {
  if (auto* audio = dynamic_cast<SdlAudio*>(&runtime.audio().device())) audio->QuitNow();
}

// A game no one can see is silent too: the tune waits where it was, as the game does.
void PauseSound(Runtime& runtime, bool paused) {
  if (auto* audio = dynamic_cast<SdlAudio*>(&runtime.audio().device())) audio->Pause(paused);
}

enum class Step { kGoOn, kQuit, kFailed };

// One frame of the game and the input it dispatched.
Step RunFrame(Runtime& runtime, InputRecorder& recorder, double delta) {
  if (!runtime.Frame(delta)) {
    std::fprintf(stderr, "cakeparty: a scene could not be built (see the log above)\n");
    return Step::kFailed;
  }
  recorder.EndFrame(runtime.world().clock().Now());
  return runtime.app().QuitRequested() ? Step::kQuit : Step::kGoOn;
}

// What a script replay leaves alone: the pointer and the keys are the script's. Losing focus
// would release the script's pointer; F11 only changes the window.
bool PlayersInput(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return event.key.keysym.scancode != SDL_SCANCODE_F11;
    case SDL_WINDOWEVENT:
      return event.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
    default:
      return false;
  }
}

// How long each presented frame took, and where in the game it was.
class FrameTimes {
 public:
  // Called after every frame of the game, drawn or not.
  void AfterFrame(const std::string& scene) {
    if (scene != scene_) {
      from_ = scene_;
      scene_ = scene;
      frame_in_scene_ = 0;
    }
    ++frame_in_scene_;
  }
  void Presented(double ms) { frames_.push_back({ms, scene_, from_, frame_in_scene_}); }

  // "N frames, median ..., 99th percentile ..., longest ..., the first frame of B (from A)".
  void Report(int presented) const {
    if (frames_.empty()) return;
    std::vector<double> ms;
    for (const Timed& f : frames_) ms.push_back(f.ms);
    std::sort(ms.begin(), ms.end());
    const std::size_t p99 = std::min(ms.size() - 1, (ms.size() * 99 + 99) / 100 - 1);
    const Timed& longest = *std::max_element(
        frames_.begin(), frames_.end(), [](const Timed& a, const Timed& b) { return a.ms < b.ms; });
    std::fprintf(stderr,
                 "cakeparty: %d frames, median %.2f ms of work a frame, 99th percentile %.2f ms, "
                 "longest %.1f ms, %s\n",
                 presented, ms[ms.size() / 2], ms[p99], longest.ms, Where(longest).c_str());
    // A scene's first frames build it and take its textures into use: where a change hitches.
    // Each change's longest, in the order they came, and the longest of those.
    std::vector<const Timed*> changes;
    for (const Timed& f : frames_) {
      if (f.from.empty() || f.frame_in_scene > kChangeFrames) continue;
      if (changes.empty() || f.frame_in_scene == 1 || f.scene != changes.back()->scene) {
        changes.push_back(&f);
      } else if (f.ms > changes.back()->ms) {
        changes.back() = &f;
      }
    }
    if (changes.empty()) return;
    const Timed& change =
        **std::max_element(changes.begin(), changes.end(),
                           [](const Timed* a, const Timed* b) { return a->ms < b->ms; });
    std::fprintf(stderr, "cakeparty: longest at a scene change %.1f ms, %s\n", change.ms,
                 Where(change).c_str());
    for (const Timed* f : changes) {
      std::fprintf(stderr, "cakeparty: change %s -> %s, longest %.1f ms (frame %d)\n",
                   f->from.c_str(), f->scene.c_str(), f->ms, f->frame_in_scene);
    }
  }

 private:
  struct Timed {
    double ms;
    std::string scene, from;
    int frame_in_scene;
  };
  // The frames after a scene change that count as the change's.
  static constexpr int kChangeFrames = 5;

  static std::string Where(const Timed& f) {
    const std::string from = " (from " + (f.from.empty() ? "nothing" : f.from) + ")";
    return f.frame_in_scene == 1
               ? "the first frame of " + f.scene + from
               : "frame " + std::to_string(f.frame_in_scene) + " of " + f.scene +
                     (f.frame_in_scene <= kChangeFrames && !f.from.empty() ? from : "");
  }

  std::vector<Timed> frames_;
  std::string scene_, from_;
  int frame_in_scene_ = 0;
};

// The window's loop, one pass at a time: its events, a frame of the game at the real delta since
// the last, and the drawing, paced to the display.
class FrameLoop {
 public:
  FrameLoop(Runtime& runtime, Window& window, InputEvents& events, InputRecorder& recorder,
            SpritePrefetch& prefetch, const WindowOptions& options)
      : runtime_(runtime),
        window_(window),
        prefetch_(prefetch),
        events_(events),
        recorder_(recorder),
        options_(options),
        ticks_per_second_(static_cast<double>(SDL_GetPerformanceFrequency())),
        frame_period_(1.0 / window.refresh_rate()) {
    times_.AfterFrame(runtime.scenes().ActiveSceneName());
  }

  // Draws the frame that ran before the window opened.
  void ShowFirst() {
    last_ = SDL_GetPerformanceCounter();
    Present(last_);
  }

  // Whether every frame asked for has been shown.
  bool Finished() const { return options_.max_frames >= 0 && presented_ >= options_.max_frames; }

  Step Next() {
    if (Finished()) return Step::kQuit;
    events_.SetSizes(window_.Size(), window_.OutputSize());
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    if (window_.Hidden()) WaitUntilShown();
    if (events_.QuitRequested()) return Step::kQuit;

    const Vec2 size = window_.OutputSize();
    runtime_.camera().SetViewport(static_cast<int>(size.x), static_cast<int>(size.y));
    const Uint64 now = SDL_GetPerformanceCounter();
    const double delta = (now - last_) / ticks_per_second_;
    last_ = now;
    const bool loading = runtime_.scenes().HasPendingLoad();
    const Step step = RunFrame(runtime_, recorder_, delta);
    if (step != Step::kGoOn) return step;
    times_.AfterFrame(runtime_.scenes().ActiveSceneName());
    if (loading) scene_since_ = now;
    if (window_.Hidden()) return Step::kGoOn;
    if (SceneWaits(now)) {
      Pace(now);
    } else {
      Present(now);
    }
    return Step::kGoOn;
  }

  void Report() const { times_.Report(presented_); }

 private:
  // Nothing is drawn, heard or run while no one can see the game: it sleeps until the window
  // comes back (or is closed), and takes up the game where it was, as if one frame had passed.
  void WaitUntilShown() {
    PauseSound(runtime_, true);
    SDL_Event event;
    while (window_.Hidden() && !events_.QuitRequested() && SDL_WaitEvent(&event)) {
      Handle(event);
      while (SDL_PollEvent(&event)) Handle(event);
    }
    PauseSound(runtime_, false);
    events_.SetSizes(window_.Size(), window_.OutputSize());
    last_ = SDL_GetPerformanceCounter() - static_cast<Uint64>(frame_period_ * ticks_per_second_);
  }

  void Handle(const SDL_Event& event) {
    if (options_.driver && PlayersInput(event)) return;
    events_.Handle(event);
  }

  // A scene just entered whose sprites are still being rasterised is not drawn yet: the last
  // frame stays on screen (the cover, mostly) while the game runs on, rather than one frame
  // stalling until they are done. Sprites of scenes to come are handed to the cache meanwhile.
  bool SceneWaits(Uint64 now) {
    SpriteCache& sprites = window_.drawer().sprites();
    prefetch_.BeginFrame();
    bool waits = false;
    if (scene_since_ != 0) {
      const bool ready = prefetch_.ReadyToDraw(runtime_.world(), runtime_.camera(), sprites);
      waits = !ready && (now - scene_since_) / ticks_per_second_ < kSceneWaitSeconds;
      if (!waits) scene_since_ = 0;
    }
    prefetch_.LookAhead(runtime_, sprites);
    return waits;
  }

  // `began` is when the frame's work began.
  void Present(Uint64 began) {
    window_.drawer().Draw(runtime_);
    SDL_RenderPresent(window_.renderer());
    ++presented_;
    if (options_.report_timing) {
      if (presented_ == 1) {
        const auto since_start = std::chrono::steady_clock::now() - options_.started;
        std::fprintf(stderr, "cakeparty: first frame presented %.1f ms after start\n",
                     std::chrono::duration<double, std::milli>(since_start).count());
      } else {
        times_.Presented((SDL_GetPerformanceCounter() - began) * 1000 / ticks_per_second_);
      }
    }
    Pace(began);
  }

  // Without vsync (or with a driver that ignores it) a frame still waits for its turn rather
  // than spinning the processor.
  void Pace(Uint64 began) {
    const double spent = (SDL_GetPerformanceCounter() - began) / ticks_per_second_;
    const double spare_ms = (frame_period_ - spent) * 1000;
    if (spare_ms > 2) SDL_Delay(static_cast<Uint32>(spare_ms - 1));
  }

  Runtime& runtime_;
  Window& window_;
  SpritePrefetch& prefetch_;
  InputEvents& events_;
  InputRecorder& recorder_;
  const WindowOptions& options_;
  const double ticks_per_second_;
  const double frame_period_;
  Uint64 last_ = 0;
  Uint64 scene_since_ = 0;  // when the scene now waiting for its sprites was entered
  int presented_ = 0;
  FrameTimes times_;
};

// glibc gives every thread that allocates a heap of its own, up to eight a core. The raster
// workers' pictures, freed in one thread's heap and never handed back, then kept the process
// about 10 MiB larger from its first frame on. The workers make few, large allocations: two
// heaps are enough for them.
void ShareHeaps() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, 2);
#endif
}

}  // namespace

int RunWindowed(Runtime& runtime, const WindowOptions& options) {
  ShareHeaps();
  std::string error;
  ConnectServices(runtime);
  InputRecorder recorder;
  const bool recording = !options.record_path.empty();
  if (recording && !recorder.Open(options.record_path, &error)) {
    std::fprintf(stderr, "cakeparty: %s\n", error.c_str());
    return 1;
  }

  // The first frame loads the boot scene at game time 0, as a replay's does. It runs before the
  // window opens, so that the scene's sprites can be rasterised on other threads while the
  // window takes its time; they are drawn at the size the window asks for, which it usually gets
  // (and if not, the first frame rasterises them as any other would). A full screen's size is
  // not known until it is open.
  runtime.camera().SetViewport(options.width, options.height);
  const Step boot = RunFrame(runtime, recorder, 0);
  if (boot == Step::kFailed) return 1;
  if (boot == Step::kQuit) return 0;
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

  FrameLoop loop(runtime, window, events, recorder, prefetch, options);
  loop.ShowFirst();
  if (!loop.Finished()) StartSound(runtime);
  int code = 0;
  if (options.driver) {
    code = options.driver([&loop] {
      switch (loop.Next()) {
        case Step::kGoOn:
          return WindowFrame::kRan;
        case Step::kQuit:
          return WindowFrame::kStopped;
        case Step::kFailed:
          break;
      }
      return WindowFrame::kFailed;
    });
  } else {
    Step step = Step::kGoOn;
    while (step == Step::kGoOn) step = loop.Next();
    code = step == Step::kFailed ? 1 : 0;
  }
  QuitSound(runtime);
  recorder.Close();
  if (options.report_timing) loop.Report();
  window.LeaveForExit();
  return code;
}

SDL_Surface* DrawOffscreen(Runtime& runtime, int width, int height, std::string* error) {
  if (width <= 0 || height <= 0) {
    if (error) *error = "a screenshot needs a positive size";
    return nullptr;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    if (error) *error = std::string("cannot make an offscreen surface: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    if (error) *error = std::string("cannot draw offscreen: ") + SDL_GetError();
    SDL_FreeSurface(surface);
    return nullptr;
  }
  std::unique_ptr<WorldRenderer> drawer = WorldRenderer::Create(renderer, error);
  if (!drawer) {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return nullptr;
  }
  Camera& camera = runtime.camera();
  const int old_width = camera.ViewportWidth(), old_height = camera.ViewportHeight();
  drawer->Draw(runtime);
  SDL_RenderFlush(renderer);
  camera.SetViewport(old_width, old_height);
  drawer.reset();
  SDL_DestroyRenderer(renderer);
  return surface;
}

bool SaveScreenshot(Runtime& runtime, int width, int height, const std::string& png_path,
                    std::string* error) {
  SDL_Surface* surface = DrawOffscreen(runtime, width, height, error);
  if (!surface) return false;
  const bool saved = IMG_SavePNG(surface, png_path.c_str()) == 0;
  if (!saved && error) *error = "cannot write " + png_path + ": " + IMG_GetError();
  SDL_FreeSurface(surface);
  return saved;
}

}  // namespace engine::sdl
