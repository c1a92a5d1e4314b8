/*
 * Keeps the scene list and swaps the world's content from one scene to another. A load request
 * only records an index in pending_; ApplyPendingLoad later empties the world, builds the new
 * scene with its lifecycle suspended and checks its counts. Only then does it publish the active
 * name and index and let the components be created. If building or checking fails, the problems
 * are logged and no scene is active.
 */
#include "platform/scene/scene_manager.h"

#include <algorithm>
#include <utility>

#include "platform/core/world.h"
#include "platform/scene/scene_loader.h"

namespace engine {

SceneManager::SceneManager(World& world, const Assets& assets) : world_(world), assets_(assets) {}

std::vector<std::string> SceneManager::LoadSceneList(const std::string& scenes_folder) {
  std::vector<std::string> problems;
  std::vector<SceneEntry> entries = ReadSceneList(scenes_folder, problems);
  SetSceneList(std::move(entries), scenes_folder);
  return problems;
}

void SceneManager::SetSceneList(std::vector<SceneEntry> entries, std::string folder) {
  entries_ = std::move(entries);
  scenes_folder_ = std::move(folder);
  // A pending index refers to the old list and could name another scene, or none, in the new one.
  pending_.reset();
}

std::optional<int> SceneManager::IndexOf(const std::string& name) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const SceneEntry& e = entries_[i];
    // The first entry that matches wins, so an alias of an earlier scene hides a later scene's own
    // name.
    if (e.name == name || std::find(e.aliases.begin(), e.aliases.end(), name) != e.aliases.end()) {
      return static_cast<int>(i);
    }
  }
  return std::nullopt;
}

void SceneManager::Load(const std::string& name) {
  world_.trace().Emit("load", {{"name", name}});
  std::optional<int> index = IndexOf(name);
  if (!index) {
    Log("cannot load scene \"" + name + "\": no scene of that name or alias in the scene list");
    return;
  }
  pending_ = *index;
}

void SceneManager::Load(int build_index) {
  world_.trace().Emit("load", {{"index", build_index}});
  if (build_index < 0 || build_index >= static_cast<int>(entries_.size())) {
    Log("cannot load scene " + std::to_string(build_index) + ": the scene list has " +
        std::to_string(entries_.size()) + " scenes");
    return;
  }
  pending_ = build_index;
}

bool SceneManager::ApplyPendingLoad() {
  if (!pending_) return true;
  // Cleared before the build, so a scene that fails is not tried again every frame, and a load
  // requested while this one runs is kept for the next call.
  const int index = *std::exchange(pending_, std::nullopt);
  const SceneEntry entry = entries_[index];

  world_.DestroyAll();
  world_.Sweep();
  // Destroying ended what the old components owned; this ends what anything else left.
  world_.routines().Clear();
  world_.delayed_calls().Clear();
  active_name_.clear();
  active_index_ = -1;

  SceneBuildResult built =
      BuildSceneFile(world_, assets_, scenes_folder_, entry.file, /*run_lifecycle=*/false);
  if (built.ok()) {
    // Lists that need an entry for each cake are checked against the cakes of the selection,
    // once a scene of this run has said how many there are.
    built.problems = CheckCounts(built.counts, counts_);
    // The successful build left the lifecycle suspended. The objects go first, so that resuming
    // has none of the rejected scene's components to create or enable.
    if (!built.ok()) {
      world_.DestroyAll();
      world_.Sweep();
      world_.ResumeLifecycle();
    }
  }
  if (!built.ok()) {
    Log("scene \"" + entry.name + "\" cannot be built (" + std::to_string(built.problems.size()) +
        (built.problems.size() == 1 ? " problem):" : " problems):"));
    for (const std::string& problem : built.problems) Log(problem);
    return false;
  }
  active_name_ = entry.name;
  active_index_ = index;
  world_.trace().Emit("scene", {{"name", entry.name}, {"index", index}});
  // The scene is running from here on: its components are created and enabled.
  world_.ResumeLifecycle();
  return true;
}

void SceneManager::Log(const std::string& line) { world_.trace().Emit("log", {{"line", line}}); }

}  // namespace engine
