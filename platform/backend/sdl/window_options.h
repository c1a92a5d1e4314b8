#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/frame_outcome.h"

namespace engine::sdl {

// Plays the game in place of the player (a script replay), running every frame through
// `next_frame`: one pass of the window's loop (the window's events, a frame of the game at the
// real delta since the last, and its drawing), kStopped once the window was closed, the game
// quit or the frames ran out. Returns the exit code.
using WindowDriver = std::function<int(const std::function<FrameOutcome()>& next_frame)>;

struct WindowOptions {
  int width = 1280, height = 720;
  bool fullscreen = false;
  int max_frames = -1;      // quit after this many presented frames; -1 never
  std::string record_path;  // write the pointer input here as a replayable script
  // Files the recording must never be written over: the game's preferences store.
  std::vector<std::string> own_files;
  // For measurements: report on stderr how long after `started` the first frame was presented,
  // and at the end the median, the 99th percentile and the longest frame time, and where in the
  // game the longest came.
  bool report_timing = false;
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  // When set, it plays instead of the player, whose pointer and keys are then ignored (the
  // window's own keys still work), and the run ends when it returns.
  WindowDriver driver;
};

}  // namespace engine::sdl
