/*
 * Plays an object's named clips by moving a clock and applying the clip's pose at that time. Play
 * picks the clip and resets the clock; OnUpdate advances it, writes the pose and then has
 * FireEvents call the events the step crossed. Poses and events can run code that calls Play
 * again, so plays_ counts the starts, and a step that finds the count changed stops there.
 */
#include "platform/anim/animator.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/core/world.h"

namespace engine {

void Animator::Reflect(TypeBuilder<Animator>& type) {
  type.Field("states", &Animator::states_)
      .Field("default_state", &Animator::default_state_)
      .Operation("Play", &Animator::Play);
}

void Animator::OnCreate() {
  for (AnimationClip& clip : states_) Bind(clip);
}

void Animator::OnEnable() {
  // Enabling again finds current_ set and resumes; the default state starts only if nothing has
  // played yet.
  if (current_ < 0 && !default_state_.empty()) Play(default_state_);
}

void Animator::Play(const std::string& state) {
  auto it = std::find_if(states_.begin(), states_.end(),
                         [&](const AnimationClip& clip) { return clip.name == state; });
  if (it == states_.end()) {
    world().trace().Emit(
        "log", {{"line", "Animator \"" + object().Path() + "\" has no state \"" + state + "\""}});
    return;
  }
  current_ = static_cast<int>(it - states_.begin());
  time_ = 0;
  at_pass_start_ = true;
  finished_ = false;
  ++plays_;
  // Comes last because the pose may itself lead to another Play, whose values must stand. While
  // disabled, the pose waits for OnUpdate.
  if (IsActiveAndEnabled()) it->ApplyPose(0);
}

const AnimationClip* Animator::FindState(const std::string& name) const {
  for (const AnimationClip& clip : states_) {
    if (clip.name == name) return &clip;
  }
  return nullptr;
}

const AnimationClip* Animator::Current() const {
  return current_ < 0 ? nullptr : &states_[current_];
}

void Animator::OnUpdate(double delta) {
  if (current_ < 0 || finished_) return;
  const unsigned play = plays_;
  const AnimationClip& clip = states_[current_];
  const double length = clip.length;
  double from = time_;
  double to = time_ + delta;
  bool include_from = at_pass_start_;
  at_pass_start_ = false;

  // Frame times add up with rounding (90 frames of 1/60 s fall just short of 1.5 s), so a time
  // counts as reached within the same tolerance tweens and waits use.
  if (!clip.loop || length <= 0) {
    finished_ = to + kTimeEpsilon >= length;
    to = finished_ ? length : to;
    // Stored before the pose: a Play set off by ApplyPose resets time_, and a later write here
    // would undo that.
    time_ = to;
    clip.ApplyPose(static_cast<float>(to));
    if (plays_ == play) FireEvents(from, to, include_from);
    return;
  }
  // Each pass through the end calls that pass's remaining events, then starts the next.
  int passes = 0;
  // With length 1, time 0.9 and delta 1.2, `to` goes 2.1, 1.1, 0.1 in two passes, so events run
  // after 0.9 up to 1, then 0 to 1, then 0 to 0.1. The max covers a time just short of the end,
  // which would otherwise turn negative.
  while (to + kTimeEpsilon >= length) {
    to = std::max(0.0, to - length);
    ++passes;
  }
  time_ = to;
  clip.ApplyPose(static_cast<float>(to));
  if (plays_ != play) return;  // a track switched on something that played another state
  for (int i = 0; i < passes; ++i) {
    if (!FireEvents(from, length, include_from)) return;
    from = 0;
    include_from = true;
  }
  FireEvents(from, to, include_from);
}

bool Animator::FireEvents(double from, double to, bool include_from) {
  const unsigned play = plays_;
  const int state = current_;
  // By index: an event may add states, which moves them.
  for (std::size_t i = 0; i < states_[state].events.size(); ++i) {
    const AnimationEvent& event = states_[state].events[i];
    // Within a pass a step leaves out its start and includes its end: an event at 0.3 fires in the
    // step 0.2 to 0.3 and not again in 0.3 to 0.4. The break below relies on events being sorted
    // by time.
    const bool after_from =
        include_from ? event.time + kTimeEpsilon >= from : event.time > from + kTimeEpsilon;
    if (!after_from) continue;
    if (event.time > to + kTimeEpsilon) break;
    if (!event.call.Call()) {
      world().trace().Emit("log",
                           {{"line", "Animator \"" + object().Path() + "\": no component has \"" +
                                         event.call.Signature() + "\""}});
    }
    if (plays_ != play) return false;
  }
  return true;
}

void Animator::Bind(AnimationClip& clip) {
  for (AnimationTrack& track : clip.tracks) {
    // A target already set is kept; an empty path means the animator's own object.
    if (!track.target) track.target = track.path.empty() ? &object() : object().Find(track.path);
  }
  for (AnimationEvent& event : clip.events) event.call.target = &object();
}

}  // namespace engine
