#pragma once

#include <SDL.h>

#include <functional>

#include "platform/core/math.h"

namespace engine {
class Runtime;
}

namespace engine::sdl {

class InputRecorder;

// Turns a window's SDL events into the runtime's one pointer, its keys and quitting:
// - the left mouse button, or the first finger down (others are ignored until it lifts);
//   the mouse events SDL makes up from touches are ignored, and so is the mouse while a finger
//   drives the pointer;
// - window coordinates become renderer output pixels, which differ on a high-DPI screen;
// - Escape and the Android back key press the runtime's back key (platform/input/back_key.h);
//   the digit keys, of the main rows and the keypad, press its digit keys;
// - losing focus while held cancels the press (a button held then does not click), since the
//   real release may never come.
class InputEvents {
 public:
  InputEvents(Runtime& runtime, InputRecorder* recorder) : runtime_(runtime), recorder_(recorder) {}

  // The window's size in its own coordinates and in output pixels, as of this frame.
  void SetSizes(Vec2 window, Vec2 pixels) {
    window_ = window;
    pixels_ = pixels;
  }
  // Called for F11.
  void OnToggleFullscreen(std::function<void()> toggle) { toggle_fullscreen_ = std::move(toggle); }

  void Handle(const SDL_Event& event);
  bool QuitRequested() const { return quit_; }

 private:
  Vec2 WindowPixels(float x, float y) const;
  Vec2 FingerPixels(const SDL_TouchFingerEvent& finger) const;
  void Press(Vec2 pixels);
  void Move(Vec2 pixels);
  void Release();
  void Cancel();

  Runtime& runtime_;
  InputRecorder* recorder_;
  Vec2 window_{1, 1}, pixels_{1, 1};
  std::function<void()> toggle_fullscreen_;
  // The finger that drives the pointer, while one does.
  bool finger_down_ = false;
  SDL_FingerID finger_ = 0;
  bool quit_ = false;
};

}  // namespace engine::sdl
