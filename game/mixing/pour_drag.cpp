#include "game/mixing/pour_drag.h"

#include "game/drag/hop.h"
#include "game/flow/catalogue.h"
#include "game/mixing/ingredients_mixing.h"
#include "platform/anim/tween_animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/fx/particle_effect.h"
#include "platform/physics/box_collider.h"
#include "platform/tween/owned_tweens.h"

namespace game {

void PourDrag::HandlePress() {
  if (!TakesTheFinger()) return;
  Drag::HandlePress();
  if (engine::Object* lid = Lid()) lid->SetActive(false);
}

void PourDrag::HandleRelease() {
  if (!TakesTheFinger()) return;
  Drag::HandleRelease();
  // Carried to the bowl by itself, it pours with its lid off as from a finger.
  if (engine::Object* lid = Lid(); lid && !IsCarried()) lid->SetActive(true);
}

void PourDrag::OnTriggerEnter(engine::BoxCollider& other) {
  if (!ReachesGoal(other, contacts::kBowl)) return;
  const engine::Object& pose = *Settings().pose;
  Hop(Tweens(), transform(), pose, kArriveSeconds);
  Tweens().Rotate(transform(), {0, 0, pose.transform().Rotation()}, kArriveSeconds);
  StartRoutine(Routine());
}

engine::Routine PourDrag::PourIntoBowl() {
  const Pour pour = Settings();
  pour.indicator->SetActive(false);
  co_await engine::Wait(kStreamStarts);
  // The layer grows while the stream runs. Made before the shake, it ends before the shake
  // moves again in the same frame, so the shake stops where it was a frame before.
  const engine::TweenRef growth =
      Tweens().Scale(pour.layer->transform(), {1, 1, 1}, kStreamSeconds);
  if (pour.shake) pour.shake->Play();
  pour.stream->Play();
  pour.sound->Play();
  co_await growth;
  pour.stream->Stop();
  if (pour.sound_again_at_end) {
    pour.sound->Play();
  } else {
    pour.sound->Stop();
  }
  if (pour.shake) pour.shake->Kill();
  co_await Tweens().Rotate(transform(), {0, 0, 0}, kUprightSeconds);
  transform().SetPosition(old_position);
  if (pour.report_delay > 0) co_await engine::Wait(pour.report_delay);
  (Director().*pour.report)();
}

}  // namespace game
