#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class World;
class Assets;

// One scene of the scene list: its name, its file, and the other names it answers to.
struct SceneEntry {
  std::string name;
  std::string file;  // relative to the asset folder's scenes/
  std::vector<std::string> aliases;
};

// The scene list and scene loading. A load requested during a frame takes effect when the
// Runtime calls ApplyPendingLoad at the start of the next frame: the old scene's objects are
// destroyed (their routines, delayed calls and tweens end without completing) and swept before
// the new scene's objects are created.
class SceneManager {
 public:
  SceneManager(World& world, const Assets& assets);

  // Reads `scenes.json` of the asset folder; problems are returned, each naming the file.
  std::vector<std::string> LoadSceneList(const std::string& scenes_folder);
  void SetSceneList(std::vector<SceneEntry> entries, std::string scenes_folder);
  const std::vector<SceneEntry>& SceneList() const { return entries_; }

  // Requests a load. An unknown name or index logs one line and changes nothing.
  void Load(const std::string& name);
  void Load(int build_index);
  bool HasPendingLoad() const { return pending_.has_value(); }
  // Replaces the scene if a load is pending. Returns false (after logging why) if the new
  // scene's file cannot be built; the world is then empty.
  bool ApplyPendingLoad();

  // The running scene's name and build index (-1 before the first load).
  const std::string& ActiveSceneName() const { return active_name_; }
  int ActiveSceneIndex() const { return active_index_; }

 private:
  World& world_;
  const Assets& assets_;
  std::string scenes_folder_;
  std::vector<SceneEntry> entries_;
  std::optional<int> pending_;  // index into entries_
  std::string active_name_;
  int active_index_ = -1;
};

}  // namespace engine
