#include "platform/scene/scene_manager.h"

namespace engine {
SceneManager::SceneManager(World& world, const Assets& assets) : world_(world), assets_(assets) {}
std::vector<std::string> SceneManager::LoadSceneList(const std::string&) { return {}; }
void SceneManager::SetSceneList(std::vector<SceneEntry> entries, std::string folder) {
  entries_ = std::move(entries);
  scenes_folder_ = std::move(folder);
}
void SceneManager::Load(const std::string&) {}
void SceneManager::Load(int) {}
bool SceneManager::ApplyPendingLoad() { return true; }
}  // namespace engine
