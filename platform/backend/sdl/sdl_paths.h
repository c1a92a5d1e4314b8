#pragma once

#include <string>

namespace engine::sdl {

// The user's data folder for this game, as the platform keeps it (on Linux under
// ~/.local/share), created if missing; empty if the platform gives none.
std::string UserDataFolder();

}  // namespace engine::sdl
