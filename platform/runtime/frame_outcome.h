#pragma once

namespace engine {

// How one frame went, for whoever runs the frames one at a time (a script, the window's loop):
// it ran; the run ended from outside the script (the game quit, the window was closed, the
// frames asked for ran out); or a scene could not be built.
enum class FrameOutcome { kRan, kStopped, kFailed };

}  // namespace engine
