#pragma once

#include <string>
#include <vector>

namespace engine {

// One scene of the scene list: its name, its file, and the other names it answers to.
struct SceneEntry {
  std::string name;
  std::string file;  // relative to the asset folder's scenes/
  std::vector<std::string> aliases;
  // The scenes the game can load from this one (names or aliases), the likeliest first: the
  // window draws their sprites ahead, so that entering one does not wait for them.
  std::vector<std::string> next{};
  // False when a problem of the list already says the file cannot be read (missing, not a
  // regular file, outside the folder): nothing reads it again.
  bool file_ok = true;
};

// Reads a scene list, `scenes_folder`/scenes.json:
//   {"scenes": [{"name": "Consent", "file": "Consent.json", "aliases": ["Privacy"],
//                "next": ["Splash"]}, ...]}
// A scene's build index is its position. Problems (a missing file, a name given twice) are
// appended, each naming the list file; entries with a name and a file are returned anyway. A
// file must lie in `scenes_folder` once ".." and links are followed.
std::vector<SceneEntry> ReadSceneList(const std::string& scenes_folder,
                                      std::vector<std::string>& problems);

}  // namespace engine
