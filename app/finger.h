#pragma once

#include <functional>

#include "platform/core/math.h"

namespace engine {
class Runtime;
}

namespace cakeparty {

// The player's finger on a runtime's pointer, in world coordinates: the tap, the drag and the
// rub that scripts, the random player and the tests make. Every frame a move needs runs through
// `frame`, which returns false to end the move where it is (a fault, or the run was stopped);
// each move returns false then too.
class Finger {
 public:
  using FrameFn = std::function<bool()>;

  Finger(engine::Runtime& runtime, FrameFn frame);

  // Runs the game's next frame through `frame`, and notes how much game time it took.
  bool Frame();

  engine::Vec3 Position() const { return at_; }
  // Puts the pointer there, pressed or not, for the next frame to see.
  void PointTo(engine::Vec3 world);
  // Down at `world`, and the frame that sees the press.
  bool Press(engine::Vec3 world);
  // Up, and the frame that sees the release (in which a button clicks).
  bool Release();
  bool Tap(engine::Vec3 world);
  // In a straight line, one step a frame, to where the pointer should be when that frame ends.
  // The move takes the whole number of frames nearest to `seconds` of game time, at least one,
  // if the frames keep the length of the last.
  bool Move(engine::Vec3 from, engine::Vec3 to, double seconds);
  // Circles `radius` around `centre`, a turn a second, for `seconds` of game time, as a finger
  // stirring or spreading does. Once the game has quit there is nothing left to rub.
  bool Rub(engine::Vec3 centre, float radius, double seconds);

  // Press at `from`, move to `to` over `seconds`, release.
  bool Drag(engine::Vec3 from, engine::Vec3 to, double seconds);
  // Press at `from`, carry to `to` over `approach` seconds, rub there for `seconds`, release.
  bool Hold(engine::Vec3 from, engine::Vec3 to, double approach, float radius, double seconds);

 private:
  double Now() const;

  engine::Runtime& runtime_;
  FrameFn frame_;
  engine::Vec3 at_{0, 0, 0};
  // The game time the last frame advanced by: what a move expects of the next.
  double step_ = 1.0 / 60.0;
};

}  // namespace cakeparty
