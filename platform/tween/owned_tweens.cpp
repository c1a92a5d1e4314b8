/*
 * Gives a component its own set of tween factories. Each one passes its arguments unchanged to the
 * engine's factory of the same name and hands the new tween to Own, which ties it to the
 * component. From then on the engine ends the tween when it hears that the component was
 * destroyed, and the reference returned to the caller is the engine's own.
 */
#include "platform/tween/owned_tweens.h"

#include "platform/core/component.h"
#include "platform/core/world.h"
#include "platform/tween/tween_engine.h"

namespace engine {

// Declared by Component, which cannot see the tween engine from below it.
OwnedTweens Component::Tweens() { return OwnedTweens(world().tweens(), *this); }

// A factory added here needs the same wrapping in Own; without it the tween would go on after the
// component is destroyed.
TweenRef OwnedTweens::Move(Transform& target, Vec3 end, double duration) const {
  return Own(engine_->Move(target, end, duration));
}

TweenRef OwnedTweens::MoveX(Transform& target, float end, double duration) const {
  return Own(engine_->MoveX(target, end, duration));
}

TweenRef OwnedTweens::MoveY(Transform& target, float end, double duration) const {
  return Own(engine_->MoveY(target, end, duration));
}

TweenRef OwnedTweens::Rotate(Transform& target, Vec3 end, double duration) const {
  return Own(engine_->Rotate(target, end, duration));
}

TweenRef OwnedTweens::RotateLocal(Transform& target, Vec3 end, double duration) const {
  return Own(engine_->RotateLocal(target, end, duration));
}

TweenRef OwnedTweens::Scale(Transform& target, Vec3 end, double duration) const {
  return Own(engine_->Scale(target, end, duration));
}

TweenRef OwnedTweens::Scale(Transform& target, float end, double duration) const {
  return Own(engine_->Scale(target, end, duration));
}

TweenRef OwnedTweens::ShakeScale(Transform& target, double duration, float strength, int vibrato,
                                 float randomness, bool fade_out) const {
  return Own(engine_->ShakeScale(target, duration, strength, vibrato, randomness, fade_out));
}

TweenRef OwnedTweens::Jump(Transform& target, Vec3 end, float height, int jumps,
                           double duration) const {
  return Own(engine_->Jump(target, end, height, jumps, duration));
}

TweenRef OwnedTweens::ShakeRotation(Transform& target, const ShakeSettings& settings) const {
  return Own(engine_->ShakeRotation(target, settings));
}

// Target and owner may be different objects, and the tween ends when either of them is gone.
TweenRef OwnedTweens::Fade(Image& target, float end_alpha, double duration) const {
  return Own(engine_->Fade(target, end_alpha, duration));
}

TweenRef OwnedTweens::Fill(Image& target, float end_amount, double duration) const {
  return Own(engine_->Fill(target, end_amount, duration));
}

// For an owner that is no longer alive the engine marks the tween done at once, so its completion
// step does not run.
TweenRef OwnedTweens::Own(TweenRef tween) const { return engine_->Own(tween, *owner_); }

}  // namespace engine
