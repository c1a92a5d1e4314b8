#pragma once

#include <SDL.h>

#include "platform/backend/sdl/frame_times.h"
#include "platform/backend/sdl/window_options.h"
#include "platform/core/math.h"

namespace engine {
class Runtime;
}

namespace engine::sdl {

class InputEvents;
class InputRecorder;
class SpritePrefetch;
class Window;
class WindowSound;

// One frame of the game and the input it dispatched: kStopped once the game asked to quit,
// kFailed (with a line on stderr) if a scene could not be built.
FrameOutcome RunGameFrame(Runtime& runtime, InputRecorder& recorder, double delta);

// The window's loop, one pass at a time: its events, a frame of the game at the real delta since
// the last, and the drawing, paced to the display.
class FrameLoop {
 public:
  FrameLoop(Runtime& runtime, Window& window, WindowSound& sound, InputEvents& events,
            InputRecorder& recorder, SpritePrefetch& prefetch, const WindowOptions& options);

  // Draws the frame that ran before the window opened.
  void ShowFirst();

  // Whether every frame asked for has been shown.
  bool Finished() const { return options_.max_frames >= 0 && presented_ >= options_.max_frames; }

  FrameOutcome Next();

  // The frame times on stderr.
  void Report() const { times_.Report(presented_); }

 private:
  void WaitUntilShown();
  void Handle(const SDL_Event& event);
  bool SceneWaits(Uint64 now);
  void Present(Uint64 began);
  void Pace(Uint64 began);
  // After a frame drawn smaller than the one before: gives back what only the larger drew.
  void AfterShrink();

  Runtime& runtime_;
  Window& window_;
  WindowSound& sound_;
  SpritePrefetch& prefetch_;
  InputEvents& events_;
  InputRecorder& recorder_;
  const WindowOptions& options_;
  const double ticks_per_second_;
  const double frame_period_;
  Uint64 last_ = 0;
  Uint64 scene_since_ = 0;  // when the scene now waiting for its sprites was entered
  int presented_ = 0;
  Vec2 drawn_size_{0, 0};  // of the last frame presented
  FrameTimes times_;
};

}  // namespace engine::sdl
