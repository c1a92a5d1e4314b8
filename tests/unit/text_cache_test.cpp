/*
 * Checks the font diagnosis: a folder without the font gives a message with the missing file's
 * full path and its package, the default folder an empty string. The second test needs the font
 * installed.
 */
#include "platform/backend/sdl/text_cache.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::sdl {
namespace {

TEST(FontProblemTest, AMissingFontIsNamedWithItsPackage) {
  const std::string problem = TextCache::FontProblem("/nonexistent/fonts/");
  EXPECT_NE(problem.find("/nonexistent/fonts/Andika-Regular.ttf"), std::string::npos) << problem;
  EXPECT_NE(problem.find(TextCache::kFontPackage), std::string::npos) << problem;
}

TEST(FontProblemTest, TheInstalledFontIsFine) { EXPECT_EQ(TextCache::FontProblem(), ""); }

}  // namespace
}  // namespace engine::sdl
