#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/tween/tween_ref.h"

namespace game {

// Pulses its object without end: up by a tenth and back, each half `time` seconds long.
class My_Popup : public engine::Component {
 public:
  static constexpr float kGrowth = 1.1f;

  static void Reflect(engine::TypeBuilder<My_Popup>& type);

  float time = 1;
  bool consider_own_scale = false;  // pulse around the object's own scale, not around 1
  float org_scale_value = 1;        // the local x scale at the start

  void Start_Animation();

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Shrink(bool own_scale);

  engine::TweenRef pulse_;  // the half of the pulse running now
  bool started_ = false;
};

}  // namespace game
