#pragma once

#include <string>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/core/component.h"

namespace engine {

// Plays named states (keyframe clips) on its object and its descendants. It advances only
// while enabled: disabling freezes the pose where it is, enabling resumes from there. Looping
// states wrap; others hold their last pose (and stop writing it, so a tween may take over).
// Events call operations of the animator's own object each time the clip's time passes them.
class Animator : public Component {
 public:
  static void Reflect(TypeBuilder<Animator>& type);
  Animator() { WantUpdates(); }

  // Restarts `state` from time 0 and sets its first pose now. An unknown state logs a line
  // and changes nothing.
  void Play(const std::string& state);

  const AnimationClip* FindState(const std::string& name) const;
  const std::vector<AnimationClip>& States() const { return states_; }
  const std::string& DefaultState() const { return default_state_; }
  void SetDefaultState(const std::string& state) { default_state_ = state; }

  // The state playing (or last played), or null.
  const AnimationClip* Current() const;
  // Seconds into the current pass of the current state.
  double Time() const { return time_; }
  // A state that does not loop has reached its end.
  bool IsFinished() const { return finished_; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate(double delta) override;

 private:
  void Bind(AnimationClip& clip);
  // Calls the events of the current state from `from` to `to` (including `from` at the start of
  // a pass). False if one of them played another state, which ends this walk.
  bool FireEvents(double from, double to, bool include_from);

  std::vector<AnimationClip> states_;
  std::string default_state_;
  int current_ = -1;
  double time_ = 0;
  bool at_pass_start_ = false;  // events at time 0 are still due
  bool finished_ = false;
  unsigned plays_ = 0;  // tells an event walk that an event started something else
};

}  // namespace engine
