#include "platform/scene/prefab_library.h"

#include <filesystem>

#include "platform/assets/assets.h"
#include "platform/assets/json_file.h"

namespace engine {
namespace {

// A prefab is named, not given by path: nothing outside the prefab folders can be reached.
bool IsPlainName(const std::string& name) {
  if (name.empty() || name.front() == '.') return false;
  return name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

const PrefabLibrary::Prefab& PrefabLibrary::Find(const std::string& name) {
  if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  Prefab& prefab = cache_[name];
  if (!IsPlainName(name)) {
    prefab.error =
        "a prefab is named by its file name in prefabs/, without folders: \"" + name + "\"";
    return prefab;
  }
  for (const std::string& folder : assets_.PrefabFolders()) {
    const std::string path = folder + "/" + name + ".json";
    std::error_code ec;
    // A pipe, a device or a dangling link is read too, so that its problem says what it is
    // rather than that there is no such prefab.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec)) ||
        std::filesystem::is_directory(path, ec)) {
      continue;
    }
    prefab.file = path;
    std::string error;
    std::optional<nlohmann::json> root = ReadJsonFile(path, folder, error);
    if (!root) {
      prefab.error = path + ": " + error;
    } else if (!root->is_object()) {
      prefab.error = path + ": a prefab file should be one object {\"name\": ..., ...}";
    } else {
      prefab.root = std::move(*root);
    }
    return prefab;
  }
  std::string looked;
  for (const std::string& folder : assets_.PrefabFolders()) {
    looked += (looked.empty() ? "" : ", ") + folder;
  }
  prefab.error = "no prefab named \"" + name + "\" (looked in " +
                 (looked.empty() ? std::string("no folder") : looked) + ")";
  return prefab;
}

}  // namespace engine
