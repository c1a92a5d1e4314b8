/*
 * Ties the back key to the scene's binding only while the component is enabled, pairing each
 * Listen with a StopListening.
 */
#include "game/ui/back_key_calls.h"

#include "platform/core/world.h"
#include "platform/input/back_key.h"

namespace game {

void BackKeyCalls::Reflect(engine::TypeBuilder<BackKeyCalls>& type) {
  type.Field("on_back", &BackKeyCalls::on_back);
}

void BackKeyCalls::OnEnable() {
  world().back_key().Listen(*this, [this] { on_back.Call(); });
}

void BackKeyCalls::OnDisable() { world().back_key().StopListening(*this); }

}  // namespace game
