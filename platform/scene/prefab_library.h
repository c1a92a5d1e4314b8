#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class Assets;

// The prefab files of an asset folder: `prefabs/NAME.json` holds one object tree, written like
// an object of a scene file. Each file is read once per scene build, however often the scene
// places it.
class PrefabLibrary {
 public:
  explicit PrefabLibrary(const Assets& assets) : assets_(assets) {}

  // NOLINTNEXTLINE(bugprone-exception-escape): nlohmann::json's noexcept move asserts its invariant
  struct Prefab {
    nlohmann::json root;  // the file's object; null when `error` says why there is none
    std::string file;     // the path problem lines name
    std::string error;
  };
  const Prefab& Find(const std::string& name);

 private:
  const Assets& assets_;
  std::map<std::string, Prefab, std::less<>> cache_;
};

}  // namespace engine
