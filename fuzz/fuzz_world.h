#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Assets;
class Runtime;
class TypeRegistry;
}  // namespace engine

namespace fuzz {

// What every target shares, made once per process: the component types of the game and the
// game's own asset catalogue, so that fuzzed files name real sprites, sounds and prefabs.
engine::TypeRegistry& GameTypes();
const engine::Assets& GameAssets();

// A runtime of its own for one input, so nothing one input leaves behind (routines, tweens,
// delayed calls) reaches the next. `assets` defaults to a copy of the game's.
std::unique_ptr<engine::Runtime> FreshRuntime(std::unique_ptr<engine::Assets> assets = nullptr);

// A folder of this process's own under the temporary folder, made on first use.
const std::string& ScratchFolder();
void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size);
void WriteFile(const std::string& path, const std::string& text);

// The input as text.
inline std::string Text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
