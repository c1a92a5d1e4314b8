#pragma once

#include <string>

namespace cakeparty {

// What is wrong with `--scene NAME` for the scene list of an asset folder: "" when a scene
// has that name or alias, and also when the list cannot be read (booting reports that).
// Otherwise the message names every scene and its aliases.
std::string SceneOptionError(const std::string& assets_folder, const std::string& name);

}  // namespace cakeparty
