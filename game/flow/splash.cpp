/*
 * Fills the bar with a tween and loads the main menu when that tween completes, so kFillSeconds
 * alone sets how long the splash stays. The callback captures the world, not the component.
 */
#include "game/flow/splash.h"

#include "game/flow/catalogue.h"
#include "platform/core/world.h"
#include "platform/scene/scene_manager.h"
#include "platform/tween/owned_tweens.h"
#include "platform/tween/tween_engine.h"

namespace game {

void Splash::Reflect(engine::TypeBuilder<Splash>& type) {
  type.Field("fillbar", &Splash::fillbar).Required();
}

void Splash::OnStart() {
  engine::World& world = this->world();
  Tweens().Fill(*fillbar, 1, kFillSeconds).OnComplete([&world] {
    world.scenes().Load(scenes::kMainMenuIndex);
  });
}

}  // namespace game
