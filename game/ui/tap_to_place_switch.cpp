/*
 * Flips a stored preference between 1 and 0, passes the new state to the scene in play, then picks
 * the button's sprite from what the preference now reads.
 */
#include "game/ui/tap_to_place_switch.h"

#include "game/drag/tap_to_place.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/image.h"

namespace game {

void TapToPlaceSwitch::Reflect(engine::TypeBuilder<TapToPlaceSwitch>& type) {
  type.Field("on_sp", &TapToPlaceSwitch::on_sp)
      .Required()
      .Field("off_sp", &TapToPlaceSwitch::off_sp)
      .Required()
      .Operation("Toggle", &TapToPlaceSwitch::Toggle)
      .NeedsOnObject<engine::Image>();
}

bool TapToPlaceSwitch::IsOn() const { return world().prefs().GetInt(TapToPlace::kPreference) == 1; }

void TapToPlaceSwitch::Toggle() {
  const bool on = !IsOn();
  world().prefs().SetInt(TapToPlace::kPreference, on ? 1 : 0);
  TapToPlace::SetOnInScene(world(), on);
  // Show reads the preference back, so it has to come after SetInt; any earlier it would draw the
  // old state.
  Show();
}

void TapToPlaceSwitch::Show() {
  object().GetComponent<engine::Image>()->SetSprite(IsOn() ? on_sp : off_sp);
}

}  // namespace game
