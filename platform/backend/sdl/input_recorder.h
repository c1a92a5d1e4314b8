#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine::sdl {

// Writes the pointer input of a windowed session as a script the headless runner replays:
// `wait S` (game time, 3 decimals), `press X Y`, `move X Y`, `release`, in world coordinates.
// The replay runs one frame for each pointer line and whole frames for each wait, so the waits
// are counted in frames: each line lands on the replay's frame nearest to when it came. Moves are
// kept only while the pointer is down, at most one between two other lines of a frame.
class InputRecorder {
 public:
  static constexpr double kReplayFrame = 1.0 / 60.0;

  // False (with `error`) if the file cannot be written, is not a regular file (a pipe would
  // hold the game until something reads it, a device would swallow the recording), or is one of
  // `keep` (the game's own files, such as its preferences store), which is then left untouched.
  bool Open(const std::string& path, std::string* error, const std::vector<std::string>& keep = {});
  ~InputRecorder() { Close(); }

  void Press(Vec3 world);
  void Move(Vec3 world);
  void Release();
  // Writes what this frame's input was; `now` is the game time after the frame that
  // dispatched it.
  void EndFrame(double now);
  // False (with `error`) if any of the recording could not be written (a full disk).
  bool Close(std::string* error = nullptr);

 private:
  struct Event {
    enum class Kind { kPress, kMove, kRelease } kind;
    Vec3 world;
  };

  std::FILE* file_ = nullptr;
  std::string path_;
  std::vector<Event> frame_;
  bool down_ = false;
  double replay_time_ = 0;  // where the replay stands after the lines written so far
};

}  // namespace engine::sdl
