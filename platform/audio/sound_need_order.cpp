#include "platform/audio/sound_need_order.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/assets/assets.h"
#include "platform/assets/json_file.h"
#include "platform/scene/prefab_library.h"

namespace engine {
namespace {

struct SceneSounds {
  std::vector<std::string> one_shots;
  std::vector<std::string> loops;
};

class SceneWalk {
 public:
  explicit SceneWalk(const Assets& assets) : prefabs_(assets) {}

  // Read only inside `folder`, as the scene loader reads them.
  void File(const std::string& path, const std::string& folder, SceneSounds& out) {
    std::string error;
    if (std::optional<nlohmann::json> json = ReadJsonFile(path, folder, error)) Value(*json, out);
  }

 private:
  // Clips are named by "clip" fields wherever they stand (a component, a prefab's overrides);
  // a source's "loop" beside its clip tells the two kinds apart.
  void Value(const nlohmann::json& value, SceneSounds& out) {
    if (value.is_array()) {
      for (const nlohmann::json& item : value) Value(item, out);
      return;
    }
    if (!value.is_object()) return;
    if (auto clip = value.find("clip"); clip != value.end() && clip->is_string()) {
      const bool loop = value.value("loop", false) == true;
      (loop ? out.loops : out.one_shots).push_back(clip->get<std::string>());
    }
    if (auto prefab = value.find("prefab"); prefab != value.end() && prefab->is_string()) {
      Prefab(prefab->get<std::string>(), out);
    }
    for (const auto& [key, item] : value.items()) Value(item, out);
  }

  void Prefab(const std::string& name, SceneSounds& out) {
    // A prefab that places itself is the scene loader's problem to report; here it is walked once.
    if (!walking_.insert(name).second) return;
    if (const PrefabLibrary::Prefab& prefab = prefabs_.Find(name); !prefab.root.is_null()) {
      Value(prefab.root, out);
    }
    walking_.erase(name);
  }

  PrefabLibrary prefabs_;  // read once, however many scenes place them
  std::set<std::string> walking_;
};

}  // namespace

std::vector<const SoundAsset*> SoundsInNeedOrder(const Assets& assets,
                                                 const std::vector<std::string>& scene_files,
                                                 const std::atomic<bool>* give_up) {
  std::vector<const SoundAsset*> order;
  std::set<const SoundAsset*> listed;
  auto add = [&](const SoundAsset* sound) {
    if (sound && listed.insert(sound).second) order.push_back(sound);
  };
  SceneWalk walk(assets);
  for (const std::string& file : scene_files) {
    if (give_up && *give_up) break;
    SceneSounds sounds;
    walk.File(file, std::filesystem::path(file).parent_path().string(), sounds);
    for (const std::string& name : sounds.one_shots) add(assets.FindSound(name));
    for (const std::string& name : sounds.loops) add(assets.FindSound(name));
  }
  for (const auto& [name, sound] : assets.Sounds()) add(&sound);
  return order;
}

}  // namespace engine
