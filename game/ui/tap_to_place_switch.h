#pragma once

#include "platform/assets/assets.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace game {

// The grown-ups' "tap to place" switch in the in-game menu: each Toggle (bound behind the gate,
// through a GatedLink) flips the "tap_to_place" preference, for the scene in play at once and
// for every scene after. The button's own picture shows the state.
class TapToPlaceSwitch : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<TapToPlaceSwitch>& type);

  const engine::Sprite* on_sp = nullptr;
  const engine::Sprite* off_sp = nullptr;

  void Toggle();

 protected:
  void OnEnable() override { Show(); }

 private:
  bool IsOn() const;
  void Show();
};

}  // namespace game
