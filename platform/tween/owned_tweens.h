#pragma once

#include "platform/core/math.h"
#include "platform/tween/tween_ref.h"

namespace engine {

class Component;
class TweenEngine;
class Transform;
class Image;
struct ShakeSettings;

// The tween factories of TweenEngine, for one component (Component::Tweens()): every tween made
// here belongs to the component and ends, without completing, when the component is destroyed,
// so a completion step that calls back into it never outlives it.
// Unlike routines they go on while the owner is inactive: items hide themselves mid-chain.
class OwnedTweens {
 public:
  OwnedTweens(TweenEngine& engine, const Component& owner) : engine_(&engine), owner_(&owner) {}

  TweenRef Move(Transform& target, Vec3 end, double duration) const;
  TweenRef MoveX(Transform& target, float end, double duration) const;
  TweenRef MoveY(Transform& target, float end, double duration) const;
  TweenRef Rotate(Transform& target, Vec3 end, double duration) const;
  TweenRef RotateLocal(Transform& target, Vec3 end, double duration) const;
  TweenRef Scale(Transform& target, Vec3 end, double duration) const;
  TweenRef Scale(Transform& target, float end, double duration) const;
  TweenRef ShakeScale(Transform& target, double duration, float strength, int vibrato = 10,
                      float randomness = 90, bool fade_out = true) const;
  TweenRef Jump(Transform& target, Vec3 end, float height, int jumps, double duration) const;
  TweenRef ShakeRotation(Transform& target, const ShakeSettings& settings) const;
  TweenRef Fade(Image& target, float end_alpha, double duration) const;
  TweenRef Fill(Image& target, float end_amount, double duration) const;

 private:
  TweenRef Own(TweenRef tween) const;

  TweenEngine* engine_;
  const Component* owner_;
};

}  // namespace engine
