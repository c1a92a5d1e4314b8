/*
 * Holds what the fuzz targets share between inputs and builds what each input needs afresh. The
 * type registry, the asset catalogue and the scratch folder's name are made on first use and kept
 * until the process ends, while FreshRuntime joins the shared registry to assets it owns.
 */
#include "fuzz/fuzz_world.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/game_types.h"
#include "platform/assets/assets.h"
#include "platform/core/type_registry.h"
#include "platform/runtime/runtime.h"

namespace fuzz {

engine::TypeRegistry& GameTypes() {
  static engine::TypeRegistry* types = [] {
    auto* registry = new engine::TypeRegistry;
    engine::RegisterPlatformTypes(*registry);
    game::RegisterGameTypes(*registry);
    return registry;
  }();
  return *types;
}

const engine::Assets& GameAssets() {
  static const engine::Assets* assets = engine::Assets::Load(CAKEPARTY_ASSETS_DIR).release();
  return *assets;
}

std::unique_ptr<engine::Runtime> FreshRuntime(std::unique_ptr<engine::Assets> assets) {
  engine::RuntimeOptions options;
  // The runtime takes ownership of its assets, so the shared catalogue is copied, not moved.
  options.assets = assets ? std::move(assets) : std::make_unique<engine::Assets>(GameAssets());
  options.seed = 1;
  return std::make_unique<engine::Runtime>(GameTypes(), std::move(options));
}

const std::string& ScratchFolder() {
  // Never destroyed, so that the exit handler that removes the folder can still name it.
  static const std::string* folder = [] {
    // mkdtemp replaces the X's in place, so this string ends up holding the real folder's name.
    auto* pattern =
        new std::string(std::filesystem::temp_directory_path() / "cakeparty-fuzz-XXXXXX");
    if (!mkdtemp(pattern->data())) std::abort();
    std::atexit([] { std::filesystem::remove_all(ScratchFolder()); });
    return pattern;
  }();
  return *folder;
}

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // Truncating keeps the tail of a longer earlier input out of a shorter one.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // A file that could not be opened is caught here too, since the stream stays failed.
  if (!out) std::abort();
}

void WriteFile(const std::string& path, const std::string& text) {
  WriteFile(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

}  // namespace fuzz
