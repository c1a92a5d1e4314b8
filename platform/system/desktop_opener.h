#pragma once

#include <string>

namespace engine {

// Why the desktop cannot open a link, or "" if it can: its opener, xdg-open, runs detached from
// the game, which never learns that it was not there, so the game looks for it on PATH first.
std::string DesktopOpenerProblem();

}  // namespace engine
