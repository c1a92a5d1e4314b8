#pragma once

#include <string>
#include <vector>

namespace engine {

// One scene of the scene list: its name, its file, and the other names it answers to.
struct SceneEntry {
  std::string name;
  std::string file;  // relative to the asset folder's scenes/
  std::vector<std::string> aliases;
};

// Reads a scene list, `scenes_folder`/scenes.json:
//   {"scenes": [{"name": "Consent", "file": "Consent.json", "aliases": ["Privacy"]}, ...]}
// A scene's build index is its position. Problems (a missing file, a name given twice) are
// appended, each naming the list file; entries with a name and a file are returned anyway.
std::vector<SceneEntry> ReadSceneList(const std::string& scenes_folder,
                                      std::vector<std::string>& problems);

}  // namespace engine
