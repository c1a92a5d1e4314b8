#include "game/effects/my_idle_breath.h"

#include "platform/core/object.h"
#include "platform/tween/owned_tweens.h"

namespace game {
namespace {

constexpr double kSwellSeconds = 3;
constexpr double kRestSeconds = 2.5;
constexpr double kDipSeconds = 4;

// The breath has always flattened z to 0 rather than keeping it at 1; a flat object draws,
// collides and takes presses the same either way.
engine::Vec3 Flat(float xy) { return {xy, xy, 0}; }

}  // namespace

void My_IdleBreath::Reflect(engine::TypeBuilder<My_IdleBreath>& type) {
  type.Field("is_level_1", &My_IdleBreath::is_level_1)
      .Field("is_level_2", &My_IdleBreath::is_level_2)
      .Field("is_level_3", &My_IdleBreath::is_level_3)
      .Field("is_level_4", &My_IdleBreath::is_level_4)
      .Operation("Idle_Breath", &My_IdleBreath::Idle_Breath);
}

void My_IdleBreath::OnStart() { Idle_Breath(); }

void My_IdleBreath::Idle_Breath() {
  // The depth holds for the whole cycle, so a flag set mid-breath never jerks the object.
  const Depth depth = ChooseDepth();
  Tweens().Scale(transform(), Flat(depth.swell), kSwellSeconds).OnComplete([this, depth] {
    SettleToRest(depth);
  });
}

My_IdleBreath::Depth My_IdleBreath::ChooseDepth() const {
  if (is_level_1) return {1.025f, 0.98f};
  if (is_level_2) return {1.05f, 0.95f};
  if (is_level_3) return {1.1f, 0.9f};
  if (is_level_4) return {1.2f, 0.8f};
  // With no flag set the object still breathes, only barely.
  return {1.01f, 0.99f};
}

void My_IdleBreath::SettleToRest(Depth depth) {
  Tweens().Scale(transform(), Flat(1), kRestSeconds).OnComplete([this, depth] {
    SwellAgain(depth);
  });
}

void My_IdleBreath::SwellAgain(Depth depth) {
  Tweens().Scale(transform(), Flat(depth.swell), kSwellSeconds).OnComplete([this, depth] {
    Dip(depth);
  });
}

void My_IdleBreath::Dip(Depth depth) {
  Tweens().Scale(transform(), Flat(depth.dip), kDipSeconds).OnComplete([this] { Idle_Breath(); });
}

}  // namespace game
