#pragma once

#include <functional>

namespace engine::web {

// Gives the browser its turn until its next animation frame, having first done `idle` work, a
// step at a time while it returns true, in the `spare_ms` the frame has left. The page has one
// thread: nothing of the page (input, drawing, sound) runs until the game's code yields.
void AwaitNextFrame(double spare_ms, const std::function<bool()>& idle);

}  // namespace engine::web
