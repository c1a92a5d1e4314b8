#pragma once

namespace engine {
class AppServices;
class Runtime;
}  // namespace engine

namespace engine::sdl {

class SdlAudio;

// The windowed game's sound device, as the window's loop drives it: opened once the first frame
// is on screen, paused while no one can see the game, silenced at once on a quit.
class WindowSound {
 public:
  // `device` is the runtime's sound device and outlives this.
  explicit WindowSound(SdlAudio& device) : device_(device) {}

  // Its problems go to the game's log, and the sounds it makes are kept between runs.
  void Connect(AppServices& app);
  // Opens the device (or says on stderr why the game plays silent) and makes every sound in the
  // background: the scene being entered first, then the ones after it in the scene list.
  void Start(Runtime& runtime);
  // A game no one can see is silent too: the tune waits where it was, as the game does.
  void Pause(bool paused);
  // Whatever sounds stops now, and nothing waits for a tune half-made or for the device to
  // drain: the preferences are written as they change, so a quit has nothing left to save.
  void Quit();

 private:
  SdlAudio& device_;
};

}  // namespace engine::sdl
