#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/time/routine.h"
#include "platform/tween/ease.h"

namespace engine {

class TweenEngine;

using TweenId = std::uint64_t;

// How a tween with more than one loop runs its loops.
enum class LoopType : unsigned char {
  kRestart,      // every loop from the start value to the end value
  kYoyo,         // odd loops run backwards, from the end value to the start value
  kIncremental,  // each loop starts where the last one ended
};

template <>
struct EnumNames<LoopType> {
  static constexpr std::pair<const char*, LoopType> values[] = {
      {"restart", LoopType::kRestart},
      {"yoyo", LoopType::kYoyo},
      {"incremental", LoopType::kIncremental}};
};

// A handle on one tween: the engine and the tween's id, so it stays safe to hold after the
// tween ended (every call then does nothing). Setters return the handle for chaining; those
// that shape the start (delay, speed-based, relative) only count before the tween starts.
class TweenRef {
 public:
  TweenRef() = default;
  TweenRef(TweenEngine* engine, TweenId id) : engine_(engine), id_(id) {}

  TweenRef SetEase(Ease ease) const;
  TweenRef SetDelay(double seconds) const;
  // `count` 1 plays once, -1 loops until killed; completion only after the last loop.
  TweenRef SetLoops(int count, LoopType type = LoopType::kRestart) const;
  // The tween's duration argument is a speed (units, or degrees, per second).
  TweenRef SetSpeedBased(bool speed_based = true) const;
  // The end value is an offset from the value the tween starts from.
  TweenRef SetRelative(bool relative = true) const;
  // Runs once when the tween completes, after its final value is applied.
  TweenRef OnComplete(std::function<void()> step) const;

  // Still waiting or running: neither completed nor killed, and its target alive.
  bool IsActive() const;
  // Ends the tween where it is, without its completion step. False if it was not active.
  bool Kill() const;

  TweenId id() const { return id_; }
  explicit operator bool() const { return IsActive(); }

  // `co_await tween` in a routine resumes it when the tween completes, inside the tween walk
  // right after the tween's own completion step, so a routine keeps the timeline of a chain of
  // completion steps. A tween killed instead (or whose target is destroyed) lets the routine
  // go on at the next routine walk; one already ended does not pause it.
  bool await_ready() const { return !IsActive(); }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const {}

 private:
  TweenEngine* engine_ = nullptr;
  TweenId id_ = 0;
};

}  // namespace engine
