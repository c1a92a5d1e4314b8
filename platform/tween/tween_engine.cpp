/*
 * Runs the tweens, kept in two parallel vectors where tweens_[i] and extras_[i] describe the same
 * tween. A factory appends an entry; Update adds time to it, Step takes it through its delay and
 * loops, Begin reads the start value, Apply writes the current one and Finish ends it. Ending a
 * tween only marks it done, and Sweep removes marked entries once no walk is running, so indices
 * hold during a walk. References into the vectors do not: a completion step may add tweens and
 * move the storage.
 */
#include "platform/tween/tween_engine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/time/clock.h"
#include "platform/tween/rotation_shake.h"
#include "platform/ui/image.h"

namespace engine {
namespace {

// Exact at both ends (e = 0 gives `a`, e = 1 gives `b`, bit for bit) and constant when a == b.
inline float Mix(float a, float b, float e) { return e == 1.0f ? b : a + (b - a) * e; }
inline Vec3 Mix(Vec3 a, Vec3 b, float e) {
  return {Mix(a.x, b.x, e), Mix(a.y, b.y, e), Mix(a.z, b.z, e)};
}

constexpr std::size_t kPrefetchAhead = 16;

float Length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// The turn from `start` to `end` the shortest way. An end above a full turn counts modulo
// 360; a start wound several turns away still turns at most half a turn.
float ShortestTurn(float start, float end) {
  if (end > 360.0f) end = std::fmod(end, 360.0f);
  // From 350 to 10 the difference is -340, which the loop turns into +20, so the turn goes forward
  // through 360.
  float d = end - start;
  while (std::fabs(d) > 180.0f) d -= std::copysign(360.0f, d);
  return d;
}

// Targets are stored without their type; the tween's kind tells which of these two casts is right.
Transform& AsTransform(void* target) { return *static_cast<Transform*>(target); }
Image& AsImage(void* target) { return *static_cast<Image*>(target); }

}  // namespace

TweenEngine::TweenEngine(World& world) : world_(world) {
  // The callback holds `this`, so the engine must stay at one address for as long as the world can
  // call it.
  world_.OnComponentDestroyed([this](Component& component) { KillOwned(component); });
}
TweenEngine::~TweenEngine() = default;

TweenRef TweenEngine::Add(Kind kind, void* target, const std::shared_ptr<bool>& alive, Vec3 end,
                          double duration) {
  Tween& t = tweens_.emplace_back();
  t.kind = kind;
  t.target = target;
  // The walk reads the flag through this plain pointer; the shared pointer in the extras keeps the
  // flag in memory after the target is gone.
  t.alive = alive.get();
  t.to = end;
  t.duration = duration;
  Extras& extras = extras_.emplace_back();
  // Ids only grow and entries are appended, so extras_ is sorted by id, which the search in Find
  // relies on.
  extras.id = next_id_++;
  extras.made_in_frame = world_.clock().Frame();
  extras.alive = alive;
  return TweenRef(this, extras.id);
}

// The target's position is not read here but in Begin, once any delay has passed, so the tween
// starts from wherever the target is by then.
TweenRef TweenEngine::Move(Transform& target, Vec3 end, double duration) {
  return Add(Kind::kMove, &target, target.object().alive_flag(), end, duration);
}

// The unused axes are zero here and in Begin, so a relative end and the length of a speed-based
// tween involve x alone.
TweenRef TweenEngine::MoveX(Transform& target, float end, double duration) {
  return Add(Kind::kMoveX, &target, target.object().alive_flag(), {end, 0, 0}, duration);
}

TweenRef TweenEngine::MoveY(Transform& target, float end, double duration) {
  return Add(Kind::kMoveY, &target, target.object().alive_flag(), {0, end, 0}, duration);
}

// Only the z angle of `end` is used.
TweenRef TweenEngine::Rotate(Transform& target, Vec3 end, double duration) {
  return Add(Kind::kRotate, &target, target.object().alive_flag(), {0, 0, end.z}, duration);
}

TweenRef TweenEngine::RotateLocal(Transform& target, Vec3 end, double duration) {
  return Add(Kind::kRotateLocal, &target, target.object().alive_flag(), {0, 0, end.z}, duration);
}

TweenRef TweenEngine::Scale(Transform& target, Vec3 end, double duration) {
  return Add(Kind::kScale, &target, target.object().alive_flag(), end, duration);
}

TweenRef TweenEngine::Scale(Transform& target, float end, double duration) {
  return Scale(target, Vec3{end, end, end}, duration);
}

TweenRef TweenEngine::ShakeScale(Transform& target, double duration, float strength, int vibrato,
                                 float randomness, bool fade_out) {
  TweenRef ref = Add(Kind::kShakeScale, &target, target.object().alive_flag(), {}, duration);
  // The path is drawn now, not when the tween begins, so this call advances the world's random
  // generator at once.
  extras_.back().shake =
      MakeShakePath(world_.random(), duration, strength, vibrato, randomness, fade_out);
  return ref;
}

TweenRef TweenEngine::Jump(Transform& target, Vec3 end, float height, int jumps, double duration) {
  TweenRef ref = Add(Kind::kJump, &target, target.object().alive_flag(), end, duration);
  extras_.back().aux[0] = height;
  // At least one hop, as with zero the arc in Apply would stay flat.
  extras_.back().aux[1] = static_cast<float>(std::max(1, jumps));
  return ref;
}

TweenRef TweenEngine::Fade(Image& target, float end_alpha, double duration) {
  return Add(Kind::kFade, &target, target.alive_flag(), {end_alpha, 0, 0}, duration);
}

TweenRef TweenEngine::Fill(Image& target, float end_amount, double duration) {
  return Add(Kind::kFill, &target, target.alive_flag(), {end_amount, 0, 0}, duration);
}

// The tween must still be in the list, because the index from Find is used unchecked; OwnedTweens
// calls this right after the factory.
TweenRef TweenEngine::Own(TweenRef tween, const Component& owner) {
  const std::size_t i = Find(tween.id());
  extras_[i].owner = &owner;
  // Lets KillOwned return early while no tween has an owner. Sweep counts it afresh.
  ++owned_;
  if (!owner.IsAlive()) {
    tweens_[i].state = State::kDone;
    has_done_ = true;
  }
  return tween;
}

// Runs for each component the world reports destroyed. The tweens are marked without going through
// Finish, so their completion steps do not run and their targets keep the last value written.
void TweenEngine::KillOwned(const Component& owner) {
  if (owned_ == 0) return;
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    if (extras_[i].owner == &owner && tweens_[i].state != State::kDone) {
      tweens_[i].state = State::kDone;
      has_done_ = true;
    }
  }
}

int TweenEngine::Kill(Transform& target) { return KillTarget(&target); }
int TweenEngine::Kill(Image& target) { return KillTarget(&target); }
bool TweenEngine::IsTweening(const Transform& target) const { return IsTweeningTarget(&target); }
bool TweenEngine::IsTweening(const Image& target) const { return IsTweeningTarget(&target); }

// Also marks without finishing: the target stays where it is, and the entries remain in the
// vectors until a sweep.
int TweenEngine::KillTarget(const void* target) {
  int killed = 0;
  for (Tween& t : tweens_) {
    if (t.target == target && IsActive(t)) {
      t.state = State::kDone;
      ++killed;
    }
  }
  if (killed > 0) has_done_ = true;
  return killed;
}

bool TweenEngine::IsTweeningTarget(const void* target) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [target](const Tween& t) { return t.target == target && IsActive(t); });
}

std::size_t TweenEngine::ActiveCount() const {
  return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), IsActive));
}

std::size_t TweenEngine::Find(TweenId id) const {
  // Handles are mostly used on the tween just made, the last one.
  if (!extras_.empty() && extras_.back().id == id) return extras_.size() - 1;
  // The binary search needs entries in order of id, which Sweep preserves. An id that was swept
  // away gives kNone.
  auto it = std::lower_bound(extras_.begin(), extras_.end(), id,
                             [](const Extras& e, TweenId wanted) { return e.id < wanted; });
  return it != extras_.end() && it->id == id ? static_cast<std::size_t>(it - extras_.begin())
                                             : kNone;
}

void TweenEngine::Update(double scaled_delta) {
  const long long frame = world_.clock().Frame();
  // While this is above zero, Clear only marks and no sweep runs, so the indices of the walk stay
  // valid.
  ++walking_;
  // Tweens added by completion steps during the walk lie beyond this count and wait for the next
  // update.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Targets and their liveness flags lie scattered in memory: ask for them a few tweens ahead
    // so that the walk does not wait on each one in turn.
    if (i + kPrefetchAhead < count) {
      const Tween& ahead = tweens_[i + kPrefetchAhead];
      __builtin_prefetch(ahead.alive);
      __builtin_prefetch(ahead.target, 1);
    }
    Tween& t = tweens_[i];
    if (t.state == State::kDone) continue;
    // Checked before anything touches the target, which may no longer exist.
    if (!*t.alive) {
      t.state = State::kDone;
      has_done_ = true;
      continue;
    }
    // A tween starts on the first update after the frame that made it, wherever in that frame
    // it was made, so a bounce started by a press lasts its full duration.
    if (t.fresh) {
      if (extras_[i].made_in_frame == frame) continue;
      t.fresh = false;
    }
    t.elapsed += scaled_delta;
    // The epsilon lets a tween end when rounding in the summed time leaves it a hair short,
    // instead of running one more frame.
    if (t.state == State::kRunning && t.elapsed + kTimeEpsilon < t.duration) {
      // Inside a loop: the common case.
      const float progress = static_cast<float>(t.elapsed / t.duration);
      Apply(i, t.backwards ? 1.0f - progress : progress);
    } else if (Step(i)) {
      Finish(i);  // `t` may dangle after this: the step can add tweens
    }
  }
  --walking_;
  // If a completion step calls Update again, only the outermost call sweeps.
  if (walking_ == 0 && has_done_) Sweep();
}

void TweenEngine::Clear() {
  if (walking_ > 0) {
    // A walk still holds indices into the vectors, so entries are marked here and left for the
    // sweep.
    for (Tween& t : tweens_) t.state = State::kDone;
    has_done_ = true;
    return;
  }
  // next_id_ is not reset, so a reference made before the clear cannot match a newer tween.
  tweens_.clear();
  extras_.clear();
  owned_ = 0;
  has_done_ = false;
}

// Handles what the short path in Update leaves out: the delay, the start and the ends of loops.
// Returns true when the tween is over and Finish should run; otherwise it has applied the current
// value or is still waiting.
bool TweenEngine::Step(std::size_t index) {
  Tween& t = tweens_[index];
  if (t.state == State::kWaiting) {
    const double delay = extras_[index].delay;
    if (t.elapsed + kTimeEpsilon < delay) return false;
    // Time beyond the delay counts toward the first pass: 0.25 elapsed with a delay of 0.2 leaves
    // 0.05. The max is needed because the epsilon lets through a time just below the delay.
    t.elapsed = std::max(0.0, t.elapsed - delay);
    Begin(index);
  }
  // Without this an endless loop of no length would never leave the loop below, since each round
  // takes off nothing.
  if (t.duration <= kTimeEpsilon) return true;
  // One long frame can cross several passes: with duration 0.5, elapsed 1.2 and 3 loops left, two
  // passes are used up, leaving 0.2 elapsed and 1 loop.
  while (t.elapsed + kTimeEpsilon >= t.duration) {
    if (t.loops_left == 0) return true;
    if (t.loops_left > 0) --t.loops_left;
    t.elapsed = std::max(0.0, t.elapsed - t.duration);
    if (t.loop_type == LoopType::kYoyo) t.backwards = !t.backwards;
    if (t.loop_type == LoopType::kIncremental) {
      // Moves the range on by its own length: 0 to 10 is followed by 10 to 20.
      const Vec3 step = t.to - t.from;
      t.from = t.to;
      t.to = t.to + step;
      // Finish sets a rotation to aux[0], so that value has to move along with the range.
      if (t.kind == Kind::kRotate || t.kind == Kind::kRotateLocal) extras_[index].aux[0] = t.to.z;
    }
  }
  const float progress = static_cast<float>(t.elapsed / t.duration);
  Apply(index, t.backwards ? 1.0f - progress : progress);
  return false;
}

// Turns the requested end into a fixed range, from the target's state at this moment. Runs once,
// when the delay is over; later passes reuse or shift the range.
void TweenEngine::Begin(std::size_t index) {
  Tween& t = tweens_[index];
  t.state = State::kRunning;
  const Vec3 end = t.to;
  switch (t.kind) {
    case Kind::kMove:
    case Kind::kJump:
      t.from = AsTransform(t.target).Position();
      t.to = t.relative ? t.from + end : end;
      break;
    case Kind::kMoveX:
      t.from = {AsTransform(t.target).Position().x, 0, 0};
      t.to = t.relative ? t.from + end : end;
      break;
    case Kind::kMoveY:
      t.from = {0, AsTransform(t.target).Position().y, 0};
      t.to = t.relative ? t.from + end : end;
      break;
    case Kind::kRotate:
    case Kind::kRotateLocal: {
      Transform& transform = AsTransform(t.target);
      float start = t.kind == Kind::kRotate ? transform.Rotation() : transform.LocalRotation();
      // A relative turn is taken as given, so 720 goes round twice; an absolute end is reached the
      // shortest way.
      float turn = t.relative ? end.z : ShortestTurn(start, end.z);
      t.from = {0, 0, start};
      t.to = {0, 0, start + turn};
      // The final angle is the one asked for (taken modulo 360 above a full turn), not the
      // equal angle the turn arrived at.
      extras_[index].aux[0] =
          t.relative ? t.to.z : (end.z > 360.0f ? std::fmod(end.z, 360.0f) : end.z);
      break;
    }
    case Kind::kScale:
      t.from = AsTransform(t.target).LocalScale();
      t.to = t.relative ? t.from + end : end;
      break;
    case Kind::kShakeScale:
      // Both ends are the rest value, to which Apply adds the shake's offset.
      t.from = t.to = AsTransform(t.target).LocalScale();
      break;
    case Kind::kShakeRotation:
      t.from = t.to = {0, 0, AsTransform(t.target).LocalRotation()};
      break;
    case Kind::kFade:
      t.from = {AsImage(t.target).Alpha(), 0, 0};
      t.to = t.relative ? t.from + end : end;
      break;
    case Kind::kFill:
      t.from = {AsImage(t.target).FillAmount(), 0, 0};
      t.to = t.relative ? t.from + end : end;
      break;
  }
  if (t.speed_based) {
    // Until now the duration field held a speed in units per second: a distance of 10 at speed 5
    // takes 2 seconds. A speed of zero or less gives no length, so the tween ends at once.
    const double speed = t.duration;
    t.duration = speed > 0 ? Length(t.to - t.from) / speed : 0.0;
  }
}

void TweenEngine::Apply(std::size_t index, float progress) {
  const Tween& t = tweens_[index];
  const float e = EaseValue(t.ease, progress);
  switch (t.kind) {
    case Kind::kScale:
      AsTransform(t.target).SetLocalScale(Mix(t.from, t.to, e));
      break;
    case Kind::kMove:
      AsTransform(t.target).SetPosition(Mix(t.from, t.to, e));
      break;
    case Kind::kMoveX: {
      Transform& transform = AsTransform(t.target);
      // Reads the position afresh and replaces one axis, so a MoveX and a MoveY can run on the
      // same target together.
      Vec3 p = transform.Position();
      p.x = Mix(t.from.x, t.to.x, e);
      transform.SetPosition(p);
      break;
    }
    case Kind::kMoveY: {
      Transform& transform = AsTransform(t.target);
      Vec3 p = transform.Position();
      p.y = Mix(t.from.y, t.to.y, e);
      transform.SetPosition(p);
      break;
    }
    case Kind::kJump: {
      const float* aux = extras_[index].aux;
      Vec3 p = Mix(t.from, t.to, e);
      // Hops follow the plain progress, not the eased one, so they take equal time. With 2 hops
      // and height 3, progress 0.25 gives f = 0.5 and the full 3 on top; at progress 1, f is 0 and
      // the target lands on its end.
      const float hops = progress * aux[1];
      const float f = hops - std::floor(hops);
      p.y += aux[0] * 4.0f * f * (1.0f - f);
      AsTransform(t.target).SetPosition(p);
      break;
    }
    case Kind::kRotate:
      AsTransform(t.target).SetRotation(Mix(t.from.z, t.to.z, e));
      break;
    case Kind::kRotateLocal:
      AsTransform(t.target).SetLocalRotation(Mix(t.from.z, t.to.z, e));
      break;
    case Kind::kShakeScale:
      // Gets the plain progress because ShakeOffset applies the curve to each segment itself.
      AsTransform(t.target).SetLocalScale(t.from +
                                          ShakeOffset(extras_[index].shake, progress, t.ease));
      break;
    case Kind::kShakeRotation: {
      const float* aux = extras_[index].aux;
      AsTransform(t.target).SetLocalRotation(t.from.z + RotationShakeOffset(aux[0], aux[1], e));
      break;
    }
    case Kind::kFade:
      AsImage(t.target).SetAlpha(Mix(t.from.x, t.to.x, e));
      break;
    case Kind::kFill:
      AsImage(t.target).SetFillAmount(Mix(t.from.x, t.to.x, e));
      break;
  }
}

void TweenEngine::Finish(std::size_t index) {
  Tween& t = tweens_[index];
  // A tween of no length skips its loops: a finite yoyo still ends backwards after an even count.
  const bool skipped_flip =
      t.loop_type == LoopType::kYoyo && t.loops_left > 0 && t.loops_left % 2 == 1;
  // Two flips cancel out, hence the comparison. A yoyo of no length with 1 loop left would make
  // two passes, so it ends at its start value.
  const bool backwards = t.backwards != skipped_flip;
  Apply(index, backwards ? 0.0f : 1.0f);
  // A turn from 350 to 10 runs up to 370; this leaves the target at the 10 that was asked for.
  if (!backwards && t.kind == Kind::kRotate) {
    AsTransform(t.target).SetRotation(extras_[index].aux[0]);
  }
  if (!backwards && t.kind == Kind::kRotateLocal) {
    AsTransform(t.target).SetLocalRotation(extras_[index].aux[0]);
  }
  // Marked before the step below runs, as `t` may be invalid after it.
  t.state = State::kDone;
  has_done_ = true;
  // Moved out first: the step and the routines may add tweens, which moves the extras.
  std::function<void()> step = std::move(extras_[index].on_complete);
  std::vector<RoutineId> waiting = std::move(extras_[index].waiting);
  if (step) step();
  // Routines resume after the completion step, so they see what it changed.
  for (RoutineId routine : waiting) world_.routines().Wake(routine, world_.clock().Now());
}

// Closes the gaps in both vectors in step and keeps the order, so indices still match and ids stay
// sorted. Must not run during a walk.
void TweenEngine::Sweep() {
  has_done_ = false;
  owned_ = 0;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    if (tweens_[i].state == State::kDone) continue;
    if (extras_[i].owner) ++owned_;
    // Skips moving an entry onto itself, which could lose its callback and lists.
    if (kept != i) {
      tweens_[kept] = tweens_[i];
      extras_[kept] = std::move(extras_[i]);
    }
    ++kept;
  }
  tweens_.resize(kept);
  extras_.resize(kept);
}

}  // namespace engine
