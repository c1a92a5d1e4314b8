#include "game/flow/privacy_visit.h"

#include "game/flow/catalogue.h"
#include "game/flow/settings.h"
#include "platform/assets/assets.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/system/app_services.h"

namespace game {

void PrivacyVisit::Reflect(engine::TypeBuilder<PrivacyVisit>& type) {
  type.Operation("VisitLink", &PrivacyVisit::VisitLink)
      .Operation("PrivacyAccept", &PrivacyVisit::PrivacyAccept);
}

void PrivacyVisit::OnStart() {
  // Only an exact 1 counts as consent; anything else written under the key asks again.
  if (world().prefs().GetInt(prefs::kPrivacyPolicy) != 1) return;
  // Hidden in the frame it starts, so a returning player never sees the panel.
  object().SetActive(false);
  world().scenes().Load(scenes::kSplashIndex);
}

void PrivacyVisit::VisitLink() {
  world().app().OpenUrl(
      settings::PrivacyPolicyAddress(world().assets().Folder(), world().catalogue().Language()));
}

void PrivacyVisit::PrivacyAccept() {
  world().prefs().SetInt(prefs::kPrivacyPolicy, 1);
  world().scenes().Load(scenes::kSplashIndex);
}

}  // namespace game
