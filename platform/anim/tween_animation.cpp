/*
 * Builds one tween on the component's own object from its authored fields and keeps the handle in
 * tween_. Play ends the previous tween first, starts one for the chosen kind and then applies the
 * shared settings; Kill and OnDestroy end it through the same handle.
 */
#include "platform/anim/tween_animation.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/tween/owned_tweens.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/image.h"

namespace engine {

void TweenAnimation::Reflect(TypeBuilder<TweenAnimation>& type) {
  type.Field("kind", &TweenAnimation::kind)
      .Field("end", &TweenAnimation::end)
      .Field("duration", &TweenAnimation::duration)
      .Field("ease", &TweenAnimation::ease)
      .Field("loops", &TweenAnimation::loops)
      .Field("loop_type", &TweenAnimation::loop_type)
      .Field("delay", &TweenAnimation::delay)
      .Field("relative", &TweenAnimation::relative)
      .Operation("Play", &TweenAnimation::Play)
      .Operation("Kill", &TweenAnimation::Kill);
}

void TweenAnimation::Play() {
  // Ends the old tween first, so that it and the new one do not write the same value side by side.
  // This happens even when the component is no longer alive.
  tween_.Kill();
  if (!IsAlive()) return;
  const OwnedTweens tweens = Tweens();
  Transform& t = transform();
  switch (kind) {
    case TweenAnimationKind::kMove:
      tween_ = tweens.Move(t, end, duration);
      break;
    case TweenAnimationKind::kMoveX:
      tween_ = tweens.MoveX(t, end.x, duration);
      break;
    case TweenAnimationKind::kMoveY:
      tween_ = tweens.MoveY(t, end.y, duration);
      break;
    case TweenAnimationKind::kRotate:
      tween_ = tweens.Rotate(t, end, duration);
      break;
    case TweenAnimationKind::kScale:
      tween_ = tweens.Scale(t, end, duration);
      break;
    case TweenAnimationKind::kFade:
    case TweenAnimationKind::kFill: {
      Image* image = object().GetComponent<Image>();
      if (!image) {
        world().trace().Emit(
            "log", {{"line", "TweenAnimation on " + object().Path() + " has no Image to " +
                                 (kind == TweenAnimationKind::kFade ? "fade" : "fill")}});
        // Drops the handle of the tween just killed, so Tween() does not offer it for chaining.
        // Returning skips the settings below, which are meant for a new tween.
        tween_ = {};
        return;
      }
      tween_ = kind == TweenAnimationKind::kFade ? tweens.Fade(*image, end.x, duration)
                                                 : tweens.Fill(*image, end.x, duration);
      break;
    }
  }
  tween_.SetEase(ease).SetLoops(loops, loop_type).SetDelay(delay).SetRelative(relative);
}

void TweenAnimation::Kill() { tween_.Kill(); }

// The tween writes to this object's transform or Image, so it must not run on after the component
// goes.
void TweenAnimation::OnDestroy() { tween_.Kill(); }

}  // namespace engine
