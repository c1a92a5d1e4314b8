/*
 * Feeds the runtime's single pointer from mouse and finger events, and passes the same input to
 * the recorder if there is one. Handle sorts the events, and the private pointer methods act on
 * the runtime first and the recorder second. SetSizes has to be given the current sizes before
 * events are handled, because positions are scaled by them.
 */
#include "platform/backend/sdl/input_events.h"

#include "platform/backend/sdl/input_recorder.h"
#include "platform/runtime/runtime.h"

namespace engine::sdl {
namespace {

// The digit of a key in the row above the letters or on the keypad; -1 for any other key.
int Digit(SDL_Scancode key) {
  // SDL numbers these keys 1 to 9 and then 0, so 0 needs its own test below; the 3 key gives 1 + 2
  // = 3.
  if (key >= SDL_SCANCODE_1 && key <= SDL_SCANCODE_9) return 1 + (key - SDL_SCANCODE_1);
  if (key >= SDL_SCANCODE_KP_1 && key <= SDL_SCANCODE_KP_9) return 1 + (key - SDL_SCANCODE_KP_1);
  if (key == SDL_SCANCODE_0 || key == SDL_SCANCODE_KP_0) return 0;
  return -1;
}

}  // namespace

void InputEvents::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_KEYDOWN:
      // A held key keeps sending repeats, which would flip fullscreen back and forth.
      if (e.key.repeat) break;
      if (e.key.keysym.scancode == SDL_SCANCODE_F11 && toggle_fullscreen_) toggle_fullscreen_();
      if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
          e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
        runtime_.back_key().Press();
      }
      if (const int digit = Digit(e.key.keysym.scancode); digit >= 0) {
        runtime_.digit_keys().Press(digit);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
          !finger_down_) {
        Press(WindowPixels(e.button.x, e.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && !finger_down_) {
        Move(WindowPixels(e.motion.x, e.motion.y));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
          !finger_down_) {
        Release();
      }
      break;
    case SDL_FINGERDOWN:
      // A finger is not taken on while the mouse holds the pointer down, so one press cannot begin
      // inside another.
      if (!finger_down_ && !runtime_.input().IsDown()) {
        finger_down_ = true;
        finger_ = e.tfinger.fingerId;
        Press(FingerPixels(e.tfinger));
      }
      break;
    case SDL_FINGERMOTION:
      if (finger_down_ && finger_ == e.tfinger.fingerId) Move(FingerPixels(e.tfinger));
      break;
    case SDL_FINGERUP:
      if (finger_down_ && finger_ == e.tfinger.fingerId) {
        // The finger may lift somewhere no motion event reported, so the pointer goes there before
        // the release.
        Move(FingerPixels(e.tfinger));
        Release();
        finger_down_ = false;
      }
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        Cancel();
        finger_down_ = false;
      }
      break;
    default:
      break;
  }
}

// In a window 800 wide with 1600 output pixels, x = 100 becomes 100 * 1600 / 800 = 200. A zero
// size leaves the coordinate unscaled instead of dividing by it.
Vec2 InputEvents::WindowPixels(float x, float y) const {
  return {window_.x > 0 ? x * pixels_.x / window_.x : x,
          window_.y > 0 ? y * pixels_.y / window_.y : y};
}

Vec2 InputEvents::FingerPixels(const SDL_TouchFingerEvent& finger) const {
  return {finger.x * pixels_.x, finger.y * pixels_.y};
}

void InputEvents::Press(Vec2 pixels) {
  runtime_.input().Press(pixels);
  if (recorder_) recorder_->Press(runtime_.camera().ScreenToWorld(pixels));
}

void InputEvents::Move(Vec2 pixels) {
  runtime_.input().MoveTo(pixels);
  if (recorder_) recorder_->Move(runtime_.camera().ScreenToWorld(pixels));
}

void InputEvents::Cancel() {
  if (!runtime_.input().IsDown()) return;
  runtime_.input().Cancel();
  // A script has no line for a press that does not count: the recording ends it as a release.
  if (recorder_) recorder_->Release();
}

void InputEvents::Release() {
  if (!runtime_.input().IsDown()) return;
  runtime_.input().Release();
  if (recorder_) recorder_->Release();
}

}  // namespace engine::sdl
