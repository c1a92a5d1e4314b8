/*
 * Opens the game's window through SDL and answers questions about its state and size. Open sets
 * hints, starts the video subsystem, then makes the window, the renderer and the drawer, each
 * needing the one before. A failure returns false at once and leaves what was already made to the
 * destructor, which takes it down in reverse order.
 */
#include "platform/backend/sdl/window.h"

#include "platform/backend/sdl/window_options.h"

namespace engine::sdl {
namespace {

constexpr const char* kTitle = "Cake Party";

}  // namespace

Window::~Window() {
  // The drawer was created on the renderer, so it goes first, even when the rest is left for the
  // process's exit.
  drawer_.reset();
  if (left_for_exit_) return;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Open(const WindowOptions& options, std::string* error) {
  // Hints come before the video start and the renderer's creation, which read them.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  // Fingers are read as fingers; the mouse events SDL would make of them are not wanted.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  // Set as soon as the subsystem runs, so that the destructor stops it even if a later step fails.
  started_ = true;
  // With no display to reach, SDL falls back to drawing into memory: a game nobody sees, that
  // would run until killed. Only a driver asked for by name may be one of those.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // The name is compared without regard to case, so SDL_VIDEODRIVER=DUMMY still counts as asking
  // for "dummy".
  if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
      !(asked && SDL_strcasecmp(asked, driver) == 0)) {
    *error = std::string(
                 "no display could be opened (neither DISPLAY nor WAYLAND_DISPLAY leads "
                 "to one, and SDL found only its \"") +
             driver + "\" driver)";
    return false;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, flags);
  if (!window_) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 180);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Without an accelerated renderer the game still runs, drawn by the processor.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    *error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  SDL_DisplayMode mode;
  // A rate of 0 means SDL does not know it; refresh_rate_ then keeps its earlier value.
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 &&
      mode.refresh_rate > 0) {
    refresh_rate_ = mode.refresh_rate;
  }
  drawer_ = WorldRenderer::Create(renderer_, error);
  return drawer_ != nullptr;
}

bool Window::Hidden() const {
  return SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED);
}

void Window::ToggleFullscreen() {
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// In window units, which on a high-density display can be fewer than the pixels OutputSize gives:
// 800 across may be 1600 pixels.
Vec2 Window::Size() const {
  int w = 1, h = 1;
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 Window::OutputSize() const {
  int pw = 1, ph = 1;
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  return {static_cast<float>(pw), static_cast<float>(ph)};
}

}  // namespace engine::sdl
