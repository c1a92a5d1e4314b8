// A scene file as the game loads it: JSON text, then the world built from it with the game's
// own component types and assets, their lifecycle run and two frames played.
#include <nlohmann/json.hpp>

#include "fuzz/fuzz_world.h"
#include "platform/assets/json_file.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  std::optional<nlohmann::json> scene = engine::ParseJsonText(fuzz::Text(data, size), error);
  if (!scene) return 0;
  std::unique_ptr<engine::Runtime> runtime = fuzz::FreshRuntime();
  engine::SceneBuildResult built =
      engine::BuildScene(runtime->world(), runtime->assets(), *scene, "fuzz.json");
  if (!built.ok()) return 0;
  for (int frame = 0; frame < 2; ++frame) {
    if (!runtime->Frame(1.0 / 60)) break;
  }
  return 0;
}
