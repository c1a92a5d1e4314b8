// A scene list, scenes/scenes.json of an asset folder whose scenes are small files of their
// own: the list is read, then the game boots on it and loads its first scene.
#include <nlohmann/json.hpp>

#include "fuzz/fuzz_world.h"
#include "platform/assets/assets.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_list.h"

namespace {

const char* const kSceneFiles[] = {"Consent.json", "Splash.json", "MainMenu.json", "Order.json"};

const engine::Assets& ListAssets() {
  static const engine::Assets* assets = [] {
    const std::string& folder = fuzz::ScratchFolder();
    fuzz::WriteFile(folder + "/assets.json",
                    nlohmann::json{{"art_and_sounds_from", CAKEPARTY_ASSETS_DIR}}.dump());
    for (const char* file : kSceneFiles) {
      fuzz::WriteFile(folder + "/scenes/" + file,
                      R"({"objects": [{"name": "Only", "components": [{"type": "Image"}]}]})");
    }
    return engine::Assets::Load(folder).release();
  }();
  return *assets;
}

// The fuzzer's own machine is not to be read at random: a list that names files outside the
// folder is read, but not booted.
bool InsideFolder(const std::vector<engine::SceneEntry>& entries) {
  for (const engine::SceneEntry& entry : entries) {
    if (entry.file.find("..") != std::string::npos || entry.file.front() == '/') return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::Assets& assets = ListAssets();
  const std::string scenes = fuzz::ScratchFolder() + "/scenes";
  fuzz::WriteFile(scenes + "/scenes.json", data, size);
  std::vector<std::string> problems;
  std::vector<engine::SceneEntry> entries = engine::ReadSceneList(scenes, problems);
  if (!problems.empty() || entries.empty() || !InsideFolder(entries)) return 0;
  std::unique_ptr<engine::Runtime> runtime =
      fuzz::FreshRuntime(std::make_unique<engine::Assets>(assets));
  if (runtime->Boot().empty()) runtime->Frame(0);
  return 0;
}
