#include "game/game_types.h"

#include "platform/core/object.h"
#include "platform/core/type_registry.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry&) {}

}  // namespace game
