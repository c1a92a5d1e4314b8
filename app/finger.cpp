/*
 * Turns taps, drags and rubs into pointer positions, one for each frame of the game. Each step
 * sets the pointer first and then runs the frame that sees it, so Frame is the one place where
 * game time passes. The gestures are chains of && that stop at the first failed frame, which
 * leaves the pointer as it was then.
 */
#include "app/finger.h"

#include <cmath>
#include <numbers>

#include "platform/runtime/runtime.h"

namespace cakeparty {

Finger::Finger(engine::Runtime& runtime, FrameFn frame)
    : runtime_(runtime), frame_(std::move(frame)) {}

double Finger::Now() const { return runtime_.world().clock().Now(); }

bool Finger::Frame() {
  const double before = Now();
  if (!frame_()) return false;
  // A frame in which the clock stood still keeps the previous step, since Move needs a length to
  // aim ahead by.
  if (Now() > before) step_ = Now() - before;
  return true;
}

void Finger::PointTo(engine::Vec3 world) {
  at_ = world;
  runtime_.input().MoveTo(runtime_.camera().WorldToScreen(world));
}

bool Finger::Press(engine::Vec3 world) {
  PointTo(world);
  runtime_.input().Press(runtime_.camera().WorldToScreen(world));
  return Frame();
}

bool Finger::Release() {
  runtime_.input().Release();
  return Frame();
}

bool Finger::Tap(engine::Vec3 world) { return Press(world) && Release(); }

bool Finger::Move(engine::Vec3 from, engine::Vec3 to, double seconds) {
  const double start = Now();
  for (;;) {
    const double elapsed = Now() - start + step_;
    // Ends on the frame nearest to `seconds`: with steps of 1/60, 0.05 s takes three frames, as
    // the second reaches only 0.033 + 0.008. Zero seconds ends on the first, before any division
    // by it.
    const bool last = elapsed + step_ / 2 >= seconds;
    PointTo(last ? to : engine::Lerp(from, to, static_cast<float>(elapsed / seconds)));
    if (!Frame()) return false;
    if (last) return true;
  }
}

bool Finger::Rub(engine::Vec3 centre, float radius, double seconds) {
  const double start = Now();
  // The epsilon keeps a rounding error in the clock from adding a frame.
  while (Now() - start + engine::kTimeEpsilon < seconds && !runtime_.app().QuitRequested()) {
    const double phase = (Now() - start) * 2 * std::numbers::pi;
    PointTo({centre.x + radius * static_cast<float>(std::cos(phase)),
             centre.y + radius * static_cast<float>(std::sin(phase)), centre.z});
    if (!Frame()) return false;
  }
  return true;
}

bool Finger::Drag(engine::Vec3 from, engine::Vec3 to, double seconds) {
  return Press(from) && Move(from, to, seconds) && Release();
}

bool Finger::Hold(engine::Vec3 from, engine::Vec3 to, double approach, float radius,
                  double seconds) {
  return Press(from) && Move(from, to, approach) && Rub(to, radius, seconds) && Release();
}

}  // namespace cakeparty
