#include "platform/backend/sdl/frame_loop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/backend/sdl/heap_arenas.h"
#include "platform/backend/sdl/input_events.h"
#include "platform/backend/sdl/input_recorder.h"
#include "platform/backend/sdl/sprite_prefetch.h"
#include "platform/backend/sdl/window.h"
#include "platform/backend/sdl/window_sound.h"
#include "platform/runtime/runtime.h"

#if defined(__EMSCRIPTEN__)
#include "platform/backend/sdl/web/web_frame.h"
#endif

namespace engine::sdl {
namespace {

// How long a new scene may wait for its sprites with the last frame still showing, before it is
// drawn with whatever it lacks rasterised on the spot.
constexpr double kSceneWaitSeconds = 0.5;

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

}  // namespace

FrameOutcome RunGameFrame(Runtime& runtime, InputRecorder& recorder, double delta) {
  if (!runtime.Frame(delta)) {
    std::fprintf(stderr, "cakeparty: a scene could not be built (see the log above)\n");
    return FrameOutcome::kFailed;
  }
  recorder.EndFrame(runtime.world().clock().Now());
  return runtime.app().QuitRequested() ? FrameOutcome::kStopped : FrameOutcome::kRan;
}

FrameLoop::FrameLoop(Runtime& runtime, Window& window, WindowSound& sound, InputEvents& events,
                     InputRecorder& recorder, SpritePrefetch& prefetch,
                     const WindowOptions& options)
    : runtime_(runtime),
      window_(window),
      sound_(sound),
      prefetch_(prefetch),
      events_(events),
      recorder_(recorder),
      options_(options),
      ticks_per_second_(static_cast<double>(SDL_GetPerformanceFrequency())),
      frame_period_(1.0 / window.refresh_rate()) {
  times_.AfterFrame(runtime.scenes().ActiveSceneName());
}

void FrameLoop::ShowFirst() {
  last_ = SDL_GetPerformanceCounter();
  Present(last_);
}

FrameOutcome FrameLoop::Next() {
  if (Finished()) return FrameOutcome::kStopped;
  events_.SetSizes(window_.Size(), window_.OutputSize());
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
  if (window_.Hidden()) WaitUntilShown();
  if (events_.QuitRequested()) return FrameOutcome::kStopped;

  const Vec2 size = window_.OutputSize();
  runtime_.camera().SetViewport(static_cast<int>(size.x), static_cast<int>(size.y));
  const Uint64 now = SDL_GetPerformanceCounter();
  const double delta = (now - last_) / ticks_per_second_;
  last_ = now;
  const bool loading = runtime_.scenes().HasPendingLoad();
  const FrameOutcome frame = RunGameFrame(runtime_, recorder_, delta);
  if (frame != FrameOutcome::kRan) return frame;
  times_.AfterFrame(runtime_.scenes().ActiveSceneName());
  if (loading) scene_since_ = now;
  if (window_.Hidden()) return FrameOutcome::kRan;
  if (SceneWaits(now)) {
    Pace(now);
  } else {
    Present(now);
  }
  return FrameOutcome::kRan;
}

// Nothing is drawn, heard or run while no one can see the game: it sleeps until the window
// comes back (or is closed), and takes up the game where it was, as if one frame had passed.
void FrameLoop::WaitUntilShown() {
  sound_.Pause(true);
  SDL_Event event;
  while (window_.Hidden() && !events_.QuitRequested() && SDL_WaitEvent(&event)) {
    Handle(event);
    while (SDL_PollEvent(&event)) Handle(event);
  }
  sound_.Pause(false);
  events_.SetSizes(window_.Size(), window_.OutputSize());
  last_ = SDL_GetPerformanceCounter() - static_cast<Uint64>(frame_period_ * ticks_per_second_);
}

void FrameLoop::Handle(const SDL_Event& event) {
  if (options_.driver && PlayersInput(event)) return;
  events_.Handle(event);
}

// A scene just entered whose sprites are still being rasterised is not drawn yet: the last
// frame stays on screen (the cover, mostly) while the game runs on, rather than one frame
// stalling until they are done. Sprites of scenes to come are handed to the cache meanwhile.
bool FrameLoop::SceneWaits(Uint64 now) {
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
void FrameLoop::Present(Uint64 began) {
  window_.drawer().Draw(runtime_);
  SDL_RenderPresent(window_.renderer());
  ++presented_;
  const Vec2 size = window_.OutputSize();
  if (size.x * size.y < drawn_size_.x * drawn_size_.y) AfterShrink();
  drawn_size_ = size;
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

// A window made very large and then small again would otherwise keep the large pictures for
// as long as they take to idle out, and the heap they were drawn in for good.
void FrameLoop::AfterShrink() {
  const Vec2 size = window_.OutputSize();
  window_.drawer().sprites().ForgetUnusedLargerThan(static_cast<int>(std::max(size.x, size.y)));
  GiveBackHeaps();
}

// Without vsync (or with a driver that ignores it) a frame still waits for its turn rather
// than spinning the processor.
void FrameLoop::Pace(Uint64 began) {
  const double spent = (SDL_GetPerformanceCounter() - began) / ticks_per_second_;
  const double spare_ms = (frame_period_ - spent) * 1000;
#if defined(__EMSCRIPTEN__)
  // The page's only thread: pictures still to come are drawn in what is left of the frame,
  // and the browser gets its turn until its next frame.
  web::AwaitNextFrame(spare_ms, [this] { return prefetch_.pool().DrawNext(); });
  return;
#endif
  if (spare_ms > 2) SDL_Delay(static_cast<Uint32>(spare_ms - 1));
}

}  // namespace engine::sdl
