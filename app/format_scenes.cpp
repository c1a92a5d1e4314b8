/*
 * Collects the scene and prefab files to format, runs each one's text through the engine's
 * formatter and compares the result with what was read. Only a file whose text differs is named,
 * and it is rewritten unless the call is just a check. A problem with one file does not stop the
 * others: problems gather in one list, printed after the last file.
 */
#include "app/format_scenes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "platform/assets/json_file.h"
#include "platform/scene/scene_format.h"

namespace cakeparty {
namespace {

namespace fs = std::filesystem;

// Searches subfolders too. Forward slashes on every platform keep the sorted order and the printed
// names the same.
void AddJsonFiles(const fs::path& folder, std::vector<std::string>& files) {
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") {
      files.push_back(entry.path().generic_string());
    }
  }
}

// Through a file beside it, so that a failed write leaves the old text whole.
bool WriteInPlace(const std::string& path, const std::string& text) {
  // The added ending makes the extension ".formatting", so AddJsonFiles would not pick up such a
  // file.
  const std::string temporary = path + ".formatting";
  {
    // The inner scope closes the file before it is renamed. The flush is tested because a buffered
    // write may fail only then.
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!(file << text) || !file.flush()) return false;
  }
  std::error_code ec;
  fs::rename(temporary, path, ec);
  if (ec) fs::remove(temporary, ec);
  return !ec;
}

}  // namespace

std::vector<std::string> SceneFilesToFormat(const std::string& assets_folder,
                                            const std::vector<std::string>& paths,
                                            std::vector<std::string>& problems) {
  std::vector<std::string> files;
  if (paths.empty()) {
    const fs::path scenes = fs::path(assets_folder) / "scenes";
    if (!fs::is_directory(scenes)) {
      problems.push_back(assets_folder + ": no scenes folder here; give --assets or the files");
      return files;
    }
    AddJsonFiles(scenes, files);
    // Prefabs are optional: a folder may have none.
    if (fs::is_directory(fs::path(assets_folder) / "prefabs")) {
      AddJsonFiles(fs::path(assets_folder) / "prefabs", files);
    }
  }
  for (const std::string& path : paths) {
    if (fs::is_directory(path)) {
      AddJsonFiles(path, files);
    } else if (fs::is_regular_file(path)) {
      // A file named outright is taken whatever its extension; only folders are filtered for
      // .json.
      files.push_back(path);
    } else {
      problems.push_back(path + ": no such file or folder");
    }
  }
  std::sort(files.begin(), files.end());
  // unique drops only neighbours, hence the sort. Giving both "scenes" and "scenes/a.json" leaves
  // one "scenes/a.json".
  files.erase(std::unique(files.begin(), files.end()), files.end());
  return files;
}

int FormatScenes(const std::string& assets_folder, const std::vector<std::string>& paths,
                 bool check_only, std::ostream& out, std::ostream& err) {
  std::vector<std::string> problems;
  std::size_t unformatted = 0;
  for (const std::string& file : SceneFilesToFormat(assets_folder, paths, problems)) {
    std::optional<std::string> text = engine::ReadTextFile(file);
    if (!text) {
      problems.push_back(file + ": cannot read the file");
      continue;
    }
    std::string error;
    std::optional<std::string> formatted = engine::FormatSceneText(*text, error);
    if (!formatted) {
      problems.push_back(file + ": " + error);
    } else if (*formatted != *text) {
      if (!check_only && !WriteInPlace(file, *formatted)) {
        problems.push_back(file + ": cannot write the file");
        continue;
      }
      // Counts rewritten files as well as those a check finds, which is why the exit code below
      // also asks for check_only: a rewrite alone is a success.
      ++unformatted;
      out << file << "\n";
    }
  }
  for (const std::string& p : problems) err << p << "\n";
  if (check_only && unformatted > 0) {
    err << unformatted << " file" << (unformatted == 1 ? " is" : "s are")
        << " not formatted; cakeparty --format-scenes rewrites "
        << (unformatted == 1 ? "it" : "them") << "\n";
    return 1;
  }
  return problems.empty() ? 0 : 1;
}

}  // namespace cakeparty
