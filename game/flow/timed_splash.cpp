/*
 * Starts a routine with the scene that waits kWaitSeconds, then loads whatever scene main_scene
 * holds at that moment.
 */
#include "game/flow/timed_splash.h"

#include "platform/core/world.h"
#include "platform/scene/scene_manager.h"

namespace game {

void splash::Reflect(engine::TypeBuilder<splash>& type) {
  type.Field("main_scene", &splash::main_scene);
}

void splash::OnStart() { StartRoutine(mainscene_load()); }

engine::Routine splash::mainscene_load() {
  co_await engine::Wait(kWaitSeconds);
  world().scenes().Load(main_scene);
}

}  // namespace game
