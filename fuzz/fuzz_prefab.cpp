// A prefab file, placed by a scene: the input is prefabs/Fuzz.json of an asset folder that
// borrows the game's art, sounds and other prefabs; the scene places it twice, once with
// overrides, and the world is built and played for two frames.
#include <nlohmann/json.hpp>

#include "fuzz/fuzz_world.h"
#include "platform/assets/assets.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_loader.h"

namespace {

const engine::Assets& PrefabAssets() {
  static const engine::Assets* assets = [] {
    const std::string& folder = fuzz::ScratchFolder();
    fuzz::WriteFile(folder + "/assets.json",
                    nlohmann::json{{"art_and_sounds_from", CAKEPARTY_ASSETS_DIR}}.dump());
    fuzz::WriteFile(folder + "/prefabs/Fuzz.json", "{}");
    return engine::Assets::Load(folder).release();
  }();
  return *assets;
}

const nlohmann::json& PlacingScene() {
  static const nlohmann::json scene = nlohmann::json::parse(R"({
    "objects": [
      {"prefab": "Fuzz"},
      {"prefab": "Fuzz", "name": "Second", "position": [1, 2], "active": false,
       "overrides": {"Image": {"sprite": "white"}, "Child:Button": {"enabled": false}}}
    ]
  })");
  return scene;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::Assets& assets = PrefabAssets();
  fuzz::WriteFile(fuzz::ScratchFolder() + "/prefabs/Fuzz.json", data, size);
  std::unique_ptr<engine::Runtime> runtime =
      fuzz::FreshRuntime(std::make_unique<engine::Assets>(assets));
  engine::SceneBuildResult built =
      engine::BuildScene(runtime->world(), runtime->assets(), PlacingScene(), "placing.json");
  if (!built.ok()) return 0;
  for (int frame = 0; frame < 2; ++frame) {
    if (!runtime->Frame(1.0 / 60)) break;
  }
  return 0;
}
