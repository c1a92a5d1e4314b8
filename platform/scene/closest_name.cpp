/*
 * Finds the known name nearest to a mistyped one, for use in problem lines. Both names are
 * lowercased and compared by edit distance, but the winner is returned in its own spelling;
 * DidYouMean wraps it in text that starts with a space, ready to append to a message.
 */
#include "platform/scene/closest_name.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Edits (insert, delete, replace, swap two neighbours) that turn `a` into `b`.
std::size_t EditDistance(const std::string& a, const std::string& b) {
  const std::size_t n = a.size(), m = b.size();
  // d[i][j] is the cost of turning the first i letters of a into the first j of b. A swap builds
  // on d[i - 2][j - 2], so "ab" to "ba" costs 1 rather than 2.
  std::vector<std::vector<std::size_t>> d(n + 1, std::vector<std::size_t>(m + 1));
  for (std::size_t i = 0; i <= n; ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= m; ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= n; ++i) {
    for (std::size_t j = 1; j <= m; ++j) {
      std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[n][m];
}

}  // namespace

std::string ClosestName(const std::string& wrong, const std::vector<std::string>& candidates) {
  const std::string lower = Lower(wrong);
  // About one edit in three letters still reads as a typo rather than another name.
  std::size_t best = std::max<std::size_t>(1, (wrong.size() + 1) / 3) + 1;
  std::string closest;
  for (const std::string& candidate : candidates) {
    std::size_t distance = EditDistance(lower, Lower(candidate));
    // best starts one above the limit: five letters allow (5 + 1) / 3 = 2 edits, so it starts at
    // 3. On a tie the earlier candidate stays.
    if (distance < best) {
      best = distance;
      closest = candidate;
    }
  }
  return closest;
}

std::string DidYouMean(const std::string& wrong, const std::vector<std::string>& candidates) {
  std::string closest = ClosestName(wrong, candidates);
  return closest.empty() ? "" : " (did you mean \"" + closest + "\"?)";
}

}  // namespace engine
