#pragma once

#include <string>
#include <vector>

namespace engine::sdl {

// The user's data folder for this game, as the platform keeps it (on Linux under
// ~/.local/share), created if missing; empty if the platform gives none.
std::string UserDataFolder();

// The folder the running executable lies in, however it was started (from PATH, through a
// link); empty if the platform cannot tell.
std::string ExecutableFolder();

// The user's languages as the platform lists them, most wanted first ("de_DE", "fr").
std::vector<std::string> PreferredLanguages();

}  // namespace engine::sdl
