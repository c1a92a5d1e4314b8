#include "game/effects/my_popup.h"

#include "platform/core/object.h"
#include "platform/tween/owned_tweens.h"

namespace game {

void My_Popup::Reflect(engine::TypeBuilder<My_Popup>& type) {
  type.Field("time", &My_Popup::time)
      .Field("consider_own_scale", &My_Popup::consider_own_scale)
      .Field("org_scale_value", &My_Popup::org_scale_value)
      .Operation("Start_Animation", &My_Popup::Start_Animation);
}

void My_Popup::OnStart() {
  started_ = true;
  org_scale_value = transform().LocalScale().x;
  Start_Animation();
}

// Switched off, the pulse stops where it is, so whoever disabled it may scale the object at
// once without the pulse pulling it back; switched on again, it pulses anew.
void My_Popup::OnDisable() { pulse_.Kill(); }

void My_Popup::OnEnable() {
  if (started_ && !pulse_.IsActive()) Start_Animation();
}

void My_Popup::Start_Animation() {
  // One pulse at a time, even when a scene calls this by name mid-pulse.
  pulse_.Kill();
  // The flag holds for the whole pulse: its way back matches its way out.
  const bool own = consider_own_scale;
  const float x = own ? transform().LocalScale().x : 1.0f;
  pulse_ = Tweens().Scale(transform(), {kGrowth * x, kGrowth * x, 1}, time).OnComplete([this, own] {
    Shrink(own);
  });
}

void My_Popup::Shrink(bool own) {
  const float back = own ? org_scale_value : 1.0f;
  pulse_ =
      Tweens().Scale(transform(), {back, back, 1}, time).OnComplete([this] { Start_Animation(); });
}

}  // namespace game
