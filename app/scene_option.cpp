/*
 * Looks a scene name up in the scene list of an asset folder and, when nothing matches, builds a
 * message with a suggestion and the full list.
 */
#include "app/scene_option.h"

#include <algorithm>
#include <vector>

#include "platform/scene/closest_name.h"
#include "platform/scene/scene_list.h"

namespace cakeparty {

std::string SceneOptionError(const std::string& assets_folder, const std::string& name) {
  std::vector<std::string> problems;
  std::vector<engine::SceneEntry> scenes =
      engine::ReadSceneList(assets_folder + "/scenes", problems);
  if (!problems.empty()) return "";
  // Names and aliases go into one flat list for matching and suggesting, while listed groups them
  // for reading, as in "A or B, C".
  std::vector<std::string> names;
  std::string listed;
  for (const engine::SceneEntry& scene : scenes) {
    names.push_back(scene.name);
    listed += (listed.empty() ? "" : ", ") + scene.name;
    for (const std::string& alias : scene.aliases) {
      names.push_back(alias);
      listed += " or " + alias;
    }
  }
  if (std::find(names.begin(), names.end(), name) != names.end()) return "";
  return "--scene: no scene \"" + name + "\"" + engine::DidYouMean(name, names) +
         "; the scenes are " + listed;
}

}  // namespace cakeparty
