/*
 * Pins the exact text LevelNumberKey builds from a cake's number, with one and two digits: 12
 * gives "LevelNumber12".
 */
#include "game/flow/catalogue.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(CatalogueTest, CompletionMarkKeysHaveNoSeparatorOrPadding) {
  struct Case {
    int cake;
    const char* key;
  } cases[] = {{0, "LevelNumber0"}, {5, "LevelNumber5"}, {12, "LevelNumber12"}};
  for (const Case& c : cases) EXPECT_EQ(prefs::LevelNumberKey(c.cake), c.key);
}

}  // namespace
}  // namespace game
