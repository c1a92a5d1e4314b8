/*
 * Turns the stored flag into the visibility of two object sets, switching one on and the other
 * off; a flag that was never stored reads as 0 and shows Set_01.
 */
#include "game/flow/privacy_policy_quenlix.h"

#include "game/flow/catalogue.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"

namespace game {

void PrivacyPolicy_Quenlix::Reflect(engine::TypeBuilder<PrivacyPolicy_Quenlix>& type) {
  type.Field("Set_01", &PrivacyPolicy_Quenlix::Set_01)
      .Required()
      .Field("Set_02", &PrivacyPolicy_Quenlix::Set_02)
      .Required();
}

void PrivacyPolicy_Quenlix::OnEnable() {
  bool second = world().prefs().GetInt(prefs::kPrivacyPolicyAccept, 0) == 1;
  Set_01->SetActive(!second);
  Set_02->SetActive(second);
}

}  // namespace game
