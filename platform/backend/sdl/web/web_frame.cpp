#include "platform/backend/sdl/web/web_frame.h"

#include <emscripten.h>

namespace engine::web {
namespace {

// Suspends the game's code (Asyncify) until the browser draws its next frame.
EM_ASYNC_JS(void, AwaitAnimationFrame, (), { await cakepartyAnimationFrame(); });

}  // namespace

void AwaitNextFrame(double spare_ms, const std::function<bool()>& idle) {
  // A margin for the browser's own work in the frame.
  const double until = emscripten_get_now() + spare_ms - 4;
  while (emscripten_get_now() < until && idle()) {
  }
  AwaitAnimationFrame();
}

}  // namespace engine::web
