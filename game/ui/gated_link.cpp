/*
 * Puts the gate between a button and its link: Open only hands the link over, and the gate decides
 * whether to call it.
 */
#include "game/ui/gated_link.h"

#include "game/audio/sound_manager.h"
#include "game/ui/grown_ups_gate.h"

namespace game {

void GatedLink::Reflect(engine::TypeBuilder<GatedLink>& type) {
  type.Field("gate", &GatedLink::gate)
      .Required()
      .Field("link", &GatedLink::link)
      .Required()
      .Operation("Open", &GatedLink::Open)
      .NeedsInScene<SoundManager>();
}

void GatedLink::Open() {
  SoundManager::instance->PlayClickSound();
  gate->Ask(link);
}

}  // namespace game
