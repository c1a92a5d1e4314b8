#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace game {

// The consent panel of the first scene. Until the player has accepted the privacy policy the
// panel waits on screen; once accepted (on this or an earlier run) the game goes on to the
// splash.
class PrivacyVisit : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<PrivacyVisit>& type);

  // Opens the privacy-policy page; the panel stays.
  void VisitLink();
  // Stores the consent, then goes on to the splash.
  void PrivacyAccept();

 protected:
  void OnStart() override;
};

}  // namespace game
