#pragma once

#include <string>
#include <vector>

namespace engine {
class Assets;
class TypeRegistry;
}  // namespace engine

namespace cakeparty {

// Validates an asset folder the way the game would use it: the catalogue itself, the scene
// list, every scene file, every sound description. Each problem names its file.
std::vector<std::string> CheckAssets(engine::TypeRegistry& types, const engine::Assets& assets);

}  // namespace cakeparty
