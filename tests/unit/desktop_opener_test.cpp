/*
 * Checks what DesktopOpenerProblem reports while PATH points at a scratch folder that first lacks
 * xdg-open, then holds one without execute permission, then a runnable one.
 */
#include "platform/system/desktop_opener.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(DesktopOpenerTest, AMissingXdgOpenIsSaidAndAnInstalledOneIsFound) {
  const fs::path folder = fs::temp_directory_path() / "cakeparty_desktop_opener";
  fs::remove_all(folder);
  fs::create_directories(folder / "bin");
  const char* saved = std::getenv("PATH");
  // Copied into a string because setenv may invalidate the pointer getenv returned; nullopt
  // records that PATH was unset.
  const std::optional<std::string> path = saved ? std::optional<std::string>(saved) : std::nullopt;

  setenv("PATH", (folder / "bin").c_str(), 1);
  const std::string missing = DesktopOpenerProblem();
  EXPECT_NE(missing.find("no xdg-open"), std::string::npos) << missing;
  std::ofstream(folder / "bin" / "xdg-open") << "#!/bin/sh\n";
  EXPECT_NE(DesktopOpenerProblem(), "") << "found, but it may not be run";
  fs::permissions(folder / "bin" / "xdg-open", fs::perms::owner_all);
  // The search must get past a missing folder and an empty entry.
  setenv("PATH", ("/nonexistent::" + (folder / "bin").string()).c_str(), 1);
  EXPECT_EQ(DesktopOpenerProblem(), "");

  if (path) {
    setenv("PATH", path->c_str(), 1);
  } else {
    unsetenv("PATH");
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace engine
