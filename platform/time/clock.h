#pragma once

namespace engine {

// Game time is the sum of frame deltas. A long frame (a debugger stop, a suspended window) is
// clamped so that the game never jumps ahead by more than kMaxFrameDelta.
class GameClock {
 public:
  static constexpr double kMaxFrameDelta = 0.1;

  void Advance(double real_delta) {
    delta_ = real_delta < 0 ? 0 : (real_delta > kMaxFrameDelta ? kMaxFrameDelta : real_delta);
    now_ += delta_;
    ++frame_;
  }

  double Now() const { return now_; }
  double Delta() const { return delta_; }
  long long Frame() const { return frame_; }

 private:
  double now_ = 0;
  double delta_ = 0;
  long long frame_ = 0;
};

// Comparisons of game time allow for the rounding of summed frame deltas, so that a 2 s wait
// at 60 frames a second ends on frame 120, not 121.
constexpr double kTimeEpsilon = 1e-7;

}  // namespace engine
