#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Adds every component type of the game to a registry, so that scene files can name them.
void RegisterGameTypes(engine::TypeRegistry& types);

}  // namespace game
