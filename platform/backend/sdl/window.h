#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/backend/sdl/sdl_renderer.h"
#include "platform/core/math.h"

namespace engine::sdl {

struct WindowOptions;

// The window "Cake Party", its renderer and the world drawn into it.
class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  // False, with `error` saying why, if there is no window or nothing to draw in it with.
  bool Open(const WindowOptions& options, std::string* error);

  // For a quit: the window, its renderer and the display connection are left for the process's
  // end to drop, which it does at once, where tearing down the GL context waits for its threads.
  void LeaveForExit() { left_for_exit_ = true; }

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  WorldRenderer& drawer() { return *drawer_; }
  int refresh_rate() const { return refresh_rate_; }

  bool Hidden() const;
  void ToggleFullscreen();
  // In the window's own coordinates (points), which differ from pixels on high-DPI screens.
  Vec2 Size() const;
  Vec2 OutputSize() const;

 private:
  bool started_ = false;
  bool left_for_exit_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<WorldRenderer> drawer_;
  int refresh_rate_ = 60;
};

}  // namespace engine::sdl
