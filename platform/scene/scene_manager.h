#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/scene/field_rules.h"
#include "platform/scene/scene_list.h"

namespace engine {

class World;
class Assets;

// The scene list and scene loading. A load requested during a frame takes effect when the
// Runtime calls ApplyPendingLoad at the start of the next frame: the old scene's objects are
// destroyed (their routines, delayed calls and tweens end without completing) and swept before
// the new scene's objects are created.
//
// Trace events: `load` for every request ({"name": ...} or {"index": ...}, as asked), `scene`
// when a scene is running ({"name": ..., "index": ...}), `log` for a request that names no
// scene and for each problem of a scene that cannot be built.
class SceneManager {
 public:
  SceneManager(World& world, const Assets& assets);

  // Reads `scenes.json` of the folder; problems are returned, each naming the file.
  std::vector<std::string> LoadSceneList(const std::string& scenes_folder);
  void SetSceneList(std::vector<SceneEntry> entries, std::string scenes_folder);
  const std::vector<SceneEntry>& SceneList() const { return entries_; }
  // The build index of the scene with this name or alias.
  std::optional<int> IndexOf(const std::string& name) const;

  // Requests a load; of several requests before the next frame the last valid one wins. An
  // unknown name or index logs one line and changes nothing (an earlier request stays).
  void Load(const std::string& name);
  void Load(int build_index);
  bool HasPendingLoad() const { return pending_.has_value(); }
  // Replaces the scene if a load is pending: destroys and sweeps every object, stops every
  // routine and delayed call, then builds the new scene. Returns false (after logging every
  // problem) if the new scene's file cannot be built; the world is then empty.
  bool ApplyPendingLoad();

  // The running scene's name and build index ("" and -1 before the first load, and after a
  // scene that failed to build).
  const std::string& ActiveSceneName() const { return active_name_; }
  int ActiveSceneIndex() const { return active_index_; }

 private:
  void Log(const std::string& line);

  World& world_;
  const Assets& assets_;
  std::string scenes_folder_;
  std::vector<SceneEntry> entries_;
  std::optional<int> pending_;  // index into entries_
  CountTable counts_;           // the game-wide counts of the scenes built so far in this run
  std::string active_name_;
  int active_index_ = -1;
};

}  // namespace engine
