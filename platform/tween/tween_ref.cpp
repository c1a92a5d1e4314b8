#include "platform/tween/tween_ref.h"

#include <algorithm>

#include "platform/tween/tween_engine.h"

namespace engine {

TweenRef TweenRef::SetEase(Ease ease) const {
  if (auto* t = engine_ ? engine_->Find(id_) : nullptr) t->ease = ease;
  return *this;
}

TweenRef TweenRef::SetDelay(double seconds) const {
  auto* t = engine_ ? engine_->Find(id_) : nullptr;
  if (t && t->state == TweenEngine::State::kWaiting) t->delay = std::max(0.0, seconds);
  return *this;
}

TweenRef TweenRef::SetLoops(int count, LoopType type) const {
  if (auto* t = engine_ ? engine_->Find(id_) : nullptr) {
    t->loops = count < 0 ? -1 : std::max(1, count);
    t->loop_type = type;
    if (t->loops < 0) t->loop &= 1;
  }
  return *this;
}

TweenRef TweenRef::SetSpeedBased(bool speed_based) const {
  auto* t = engine_ ? engine_->Find(id_) : nullptr;
  if (t && t->state == TweenEngine::State::kWaiting) t->speed_based = speed_based;
  return *this;
}

TweenRef TweenRef::SetRelative(bool relative) const {
  auto* t = engine_ ? engine_->Find(id_) : nullptr;
  if (t && t->state == TweenEngine::State::kWaiting) t->relative = relative;
  return *this;
}

TweenRef TweenRef::OnComplete(std::function<void()> step) const {
  auto* t = engine_ ? engine_->Find(id_) : nullptr;
  if (t && t->state != TweenEngine::State::kDone) {
    engine_->extras_[static_cast<std::size_t>(t - engine_->tweens_.data())].on_complete =
        std::move(step);
  }
  return *this;
}

bool TweenRef::IsActive() const {
  const auto* t = engine_ ? engine_->Find(id_) : nullptr;
  return t && TweenEngine::IsActive(*t);
}

bool TweenRef::Kill() const {
  auto* t = engine_ ? engine_->Find(id_) : nullptr;
  if (!t || !TweenEngine::IsActive(*t)) return false;
  t->state = TweenEngine::State::kDone;
  engine_->has_done_ = true;
  return true;
}

}  // namespace engine
