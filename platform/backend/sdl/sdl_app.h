#pragma once

#include <SDL.h>

#include <chrono>
#include <string>

namespace engine {
class Runtime;
}

namespace engine::sdl {

struct WindowOptions {
  int width = 1280, height = 720;
  bool fullscreen = false;
  int max_frames = -1;      // quit after this many presented frames; -1 never
  std::string record_path;  // write the pointer input here as a replayable script
  // For measurements: report on stderr how long after `started` the first frame was presented,
  // and the median frame time at the end.
  bool report_timing = false;
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

// Opens the window "Cake Party", runs runtime.Frame(real delta) and draws until quit; returns
// the exit code. The runtime should be booted. If its sound device is an SdlAudio, its sounds
// are synthesised in the background from the start and its problems go to the log.
int RunWindowed(Runtime& runtime, const WindowOptions& options);

// Draws the runtime's current world offscreen (software renderer on an SDL surface, no display
// needed) and writes a PNG. The camera is left as it was.
bool SaveScreenshot(Runtime& runtime, int width, int height, const std::string& png_path,
                    std::string* error);

// The same drawing, returned as an ARGB8888 surface for the caller to free; null with `error`.
SDL_Surface* DrawOffscreen(Runtime& runtime, int width, int height, std::string* error);

}  // namespace engine::sdl
