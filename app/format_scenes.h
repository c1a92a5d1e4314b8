#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace cakeparty {

// The files --format-scenes reads: every .json under each path (a file stands for itself),
// or, without paths, every .json under the asset folder's scenes/ and prefabs/. Sorted.
// A path that does not exist is a problem.
std::vector<std::string> SceneFilesToFormat(const std::string& assets_folder,
                                            const std::vector<std::string>& paths,
                                            std::vector<std::string>& problems);

// Rewrites each file that is not formatted and names it on `out`; with `check_only` names
// them and changes nothing. Problems (a path that is missing, a file that is not JSON or
// cannot be written) go to `err`. Returns the exit code: 1 on a problem, or when checking
// found a file to format.
int FormatScenes(const std::string& assets_folder, const std::vector<std::string>& paths,
                 bool check_only, std::ostream& out, std::ostream& err);

}  // namespace cakeparty
