#pragma once

#include "platform/backend/sdl/window_options.h"

namespace engine {
class Runtime;
}

namespace engine::sdl {

class SdlAudio;

// Opens the window "Cake Party", runs runtime.Frame(real delta) and draws until quit; returns
// the exit code. The runtime should be booted, with `sound` as its sound device: the device
// opens once the first frame is on screen, its sounds are then made in the background, and its
// problems go to the log.
int RunWindowed(Runtime& runtime, SdlAudio& sound, const WindowOptions& options);

}  // namespace engine::sdl
