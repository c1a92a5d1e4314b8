/*
 * Turns calls on a handle into edits of the engine's parallel tween and extras arrays, finding the
 * index by id on each call. An empty handle or an id that is no longer found gives kNone, and the
 * call changes nothing. Delay, speed and relative settings are accepted only in the waiting state,
 * while ease and loops can also change mid-run.
 */
#include "platform/tween/tween_ref.h"

#include <algorithm>

#include "platform/tween/tween_engine.h"

namespace engine {

// Every setter finds the tween by id: the store may have moved since the handle was made.
TweenRef TweenRef::SetEase(Ease ease) const {
  if (std::size_t i = engine_ ? engine_->Find(id_) : TweenEngine::kNone; i != TweenEngine::kNone) {
    engine_->tweens_[i].ease = ease;
  }
  return *this;
}

TweenRef TweenRef::SetDelay(double seconds) const {
  if (std::size_t i = engine_ ? engine_->Find(id_) : TweenEngine::kNone;
      i != TweenEngine::kNone && engine_->tweens_[i].state == TweenEngine::State::kWaiting) {
    engine_->extras_[i].delay = std::max(0.0, seconds);
  }
  return *this;
}

TweenRef TweenRef::SetLoops(int count, LoopType type) const {
  if (std::size_t i = engine_ ? engine_->Find(id_) : TweenEngine::kNone; i != TweenEngine::kNone) {
    TweenEngine::Tween& t = engine_->tweens_[i];
    // Stores the loops left after the current one: 3 becomes 2, 0 and 1 both become 0, and a
    // negative count becomes -1. On a running tween the count therefore includes the loop in
    // progress.
    t.loops_left = count < 0 ? -1 : std::max(1, count) - 1;
    t.loop_type = type;
  }
  return *this;
}

TweenRef TweenRef::SetSpeedBased(bool speed_based) const {
  if (std::size_t i = engine_ ? engine_->Find(id_) : TweenEngine::kNone;
      i != TweenEngine::kNone && engine_->tweens_[i].state == TweenEngine::State::kWaiting) {
    engine_->tweens_[i].speed_based = speed_based;
  }
  return *this;
}

TweenRef TweenRef::SetRelative(bool relative) const {
  if (std::size_t i = engine_ ? engine_->Find(id_) : TweenEngine::kNone;
      i != TweenEngine::kNone && engine_->tweens_[i].state == TweenEngine::State::kWaiting) {
    engine_->tweens_[i].relative = relative;
  }
  return *this;
}

TweenRef TweenRef::OnComplete(std::function<void()> step) const {
  if (std::size_t i = engine_ ? engine_->Find(id_) : TweenEngine::kNone;
      i != TweenEngine::kNone && engine_->tweens_[i].state != TweenEngine::State::kDone) {
    engine_->extras_[i].on_complete = std::move(step);
  }
  return *this;
}

bool TweenRef::IsActive() const {
  std::size_t i = engine_ ? engine_->Find(id_) : TweenEngine::kNone;
  return i != TweenEngine::kNone && TweenEngine::IsActive(engine_->tweens_[i]);
}

bool TweenRef::Kill() const {
  std::size_t i = engine_ ? engine_->Find(id_) : TweenEngine::kNone;
  if (i == TweenEngine::kNone || !TweenEngine::IsActive(engine_->tweens_[i])) return false;
  // Erasing here would shift the indices of later tweens under a walk in progress, so the entry
  // stays in place.
  engine_->tweens_[i].state = TweenEngine::State::kDone;
  engine_->has_done_ = true;
  return true;
}

void TweenRef::await_suspend(Routine::Handle routine) const {
  Routine::promise_type& promise = routine.promise();
  promise.next_frame = false;
  // Captures the handle by value, so the check does not depend on the awaited TweenRef staying
  // alive.
  promise.still_waiting = [tween = *this] { return tween.IsActive(); };
  // Reached only after await_ready found the tween active, so engine_ is set and Find cannot give
  // kNone.
  engine_->extras_[engine_->Find(id_)].waiting.push_back(promise.id);
}

}  // namespace engine
