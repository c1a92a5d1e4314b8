/*
 * Turns a folder's scenes.json into scene entries, gathering problems as text so that one bad
 * entry does not hide the faults of the rest. ReadSceneList parses the file and hands the JSON to
 * a ListReader made for that one list. The reader first builds the entries in file order,
 * recording their names in a set and testing their files on disk, then checks every "next" against
 * the finished set. An entry is left out only when it is not an object or lacks a usable name or
 * file; other problems are reported and the entry stays.
 */
#include "platform/scene/scene_list.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/assets/asset_file.h"
#include "platform/assets/json_file.h"

namespace engine {
namespace {

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

class ListReader {
 public:
  ListReader(std::string path, std::string folder, std::vector<std::string>& problems)
      : path_(std::move(path)), folder_(std::move(folder)), problems_(problems) {}

  std::vector<SceneEntry> Read(const nlohmann::json& list) {
    std::vector<SceneEntry> entries;
    // The order of these tests matters: operator[] on a const JSON object is undefined for a
    // missing key, so contains() has to come first.
    if (!list.is_object() || !list.contains("scenes") || !list["scenes"].is_array()) {
      Problem("should be an object {\"scenes\": [{\"name\": ..., \"file\": ...}, ...]}");
      return entries;
    }
    for (const auto& [key, value] : list.items()) {
      if (key != "scenes" && key != "//") Problem("unknown key " + Quoted(key));
    }
    const nlohmann::json& scenes = list["scenes"];
    // Position in the file of each kept entry, since dropped ones shift the rest: if scenes[1] is
    // dropped, entries[1] came from scenes[2] and places[1] is 2, which is the index a problem
    // should show.
    std::vector<std::size_t> places;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
      if (std::optional<SceneEntry> entry = ReadEntry(scenes[i], i)) {
        entries.push_back(*entry);
        places.push_back(i);
      }
    }
    // Waits until all entries are read, because "next" may name a scene or alias further down the
    // list. Names of dropped entries are not in the set, so a "next" that points to one is
    // reported too.
    for (std::size_t i = 0; i < entries.size(); ++i) {
      for (const std::string& next : entries[i].next) {
        if (!taken_.count(next)) {
          Problem("scenes[" + std::to_string(places[i]) + "]: \"next\" names no scene " +
                  Quoted(next));
        }
      }
    }
    return entries;
  }

 private:
  void Problem(const std::string& what) { problems_.push_back(path_ + ": " + what); }

  std::optional<SceneEntry> ReadEntry(const nlohmann::json& node, std::size_t index) {
    const std::string at = "scenes[" + std::to_string(index) + "]";
    if (!node.is_object()) {
      Problem(at + ": should be an object {\"name\": ..., \"file\": ...}");
      return std::nullopt;
    }
    for (const auto& [key, value] : node.items()) {
      if (key != "name" && key != "file" && key != "aliases" && key != "next" && key != "//") {
        Problem(at + ": unknown key " + Quoted(key));
      }
    }
    SceneEntry entry;
    // A single & runs both reads even if one fails, so an entry lacking both name and file gets
    // both problems; && would stop at the first.
    bool ok = ReadString(node, "name", at, entry.name) & ReadString(node, "file", at, entry.file);
    if (node.contains("aliases")) {
      const nlohmann::json& aliases = node["aliases"];
      if (!aliases.is_array() || !std::all_of(aliases.begin(), aliases.end(),
                                              [](const auto& a) { return a.is_string(); })) {
        Problem(at + ": \"aliases\" should be a list of names");
      } else {
        for (const auto& alias : aliases) entry.aliases.push_back(alias.get<std::string>());
      }
    }
    if (node.contains("next")) {
      const nlohmann::json& next = node["next"];
      if (!next.is_array() ||
          !std::all_of(next.begin(), next.end(), [](const auto& n) { return n.is_string(); })) {
        Problem(at + ": \"next\" should be a list of scene names");
      } else {
        for (const auto& name : next) entry.next.push_back(name.get<std::string>());
      }
    }
    // Comes after the alias and "next" checks so their problems are reported even for an entry
    // that is dropped, but before its names are taken.
    if (!ok) return std::nullopt;
    for (const std::string& name : Names(entry)) {
      if (!taken_.insert(name).second) {
        Problem(at + ": the name " + Quoted(name) + " is already taken by an earlier scene");
      }
    }
    const std::string file = Quoted(entry.file) + " of scene " + Quoted(entry.name);
    const std::string path = folder_ + "/" + entry.file;
    std::error_code ec;
    // The absolute test is needed besides LiesInside: joined to the folder, "/a.json" becomes
    // "folder//a.json", which looks like a path inside it.
    if (std::filesystem::path(entry.file).is_absolute() || !LiesInside(path, folder_)) {
      Problem(at + ": file " + file + " lies outside " + folder_ +
              " (once \"..\" and links are followed); a scene file is named from there");
      entry.file_ok = false;
    } else if (!std::filesystem::exists(path, ec)) {
      Problem(at + ": file " + file + " does not exist in " + folder_);
      entry.file_ok = false;
    } else if (!std::filesystem::is_regular_file(path, ec)) {
      Problem(at + ": file " + file + " is not a regular file (a folder, a device or a pipe)");
      entry.file_ok = false;
    }
    return entry;
  }

  bool ReadString(const nlohmann::json& node, const char* key, const std::string& at,
                  std::string& out) {
    if (!node.contains(key) || !node[key].is_string() || node[key].get<std::string>().empty()) {
      Problem(at + ": " + Quoted(key) + " should be a non-empty string");
      return false;
    }
    out = node[key].get<std::string>();
    return true;
  }

  static std::vector<std::string> Names(const SceneEntry& entry) {
    std::vector<std::string> names = entry.aliases;
    names.insert(names.begin(), entry.name);
    return names;
  }

  std::string path_;
  std::string folder_;
  std::vector<std::string>& problems_;
  // Names and aliases of the kept entries, in one set because "next" may use either.
  std::set<std::string> taken_;
};

}  // namespace

std::vector<SceneEntry> ReadSceneList(const std::string& scenes_folder,
                                      std::vector<std::string>& problems) {
  const std::string path = scenes_folder + "/scenes.json";
  std::string error;
  std::optional<nlohmann::json> list = ReadJsonFile(path, scenes_folder, error);
  if (!list) {
    problems.push_back(path + ": " + error);
    return {};
  }
  return ListReader(path, scenes_folder, problems).Read(*list);
}

}  // namespace engine
