#pragma once

#include <string>
#include <vector>

namespace engine {

// The candidate a mistyped name most likely meant (a letter or two off, or a different case),
// or "" if none is close.
std::string ClosestName(const std::string& wrong, const std::vector<std::string>& candidates);

// " (did you mean \"X\"?)" for the closest candidate, or "".
std::string DidYouMean(const std::string& wrong, const std::vector<std::string>& candidates);

}  // namespace engine
