#include "platform/system/desktop_opener.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace engine {

std::string DesktopOpenerProblem() {
#if defined(__EMSCRIPTEN__)
  return "";  // the browser opens links itself, in a new tab
#endif
  constexpr std::string_view kOpener = "xdg-open";
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "";
  while (!folders.empty()) {
    const std::size_t end = std::min(folders.find(':'), folders.size());
    std::string folder(folders.substr(0, end));
    folders.remove_prefix(std::min(end + 1, folders.size()));
    // An empty entry is the current folder, as for the shell.
    const std::string file = (folder.empty() ? "." : folder) + "/" + std::string(kOpener);
    if (access(file.c_str(), X_OK) == 0) return "";
  }
  return "no xdg-open on PATH to open it with (Debian's xdg-utils has it)";
}

}  // namespace engine
