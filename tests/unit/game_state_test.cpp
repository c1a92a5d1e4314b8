#include <gtest/gtest.h>

#include <cstdlib>

#include "game/flow/catalogue.h"
#include "game/flow/game_manager.h"

namespace game {
namespace {

TEST(GameManagerTest, OneInstanceForTheRunStartingAtCakeThree) {
  // Other tests of this process may have chosen a cake already, so the default is read in a
  // fresh one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(GameManager::Instance().selectedCake), ::testing::ExitedWithCode(3), "");
  GameManager& first = GameManager::Instance();
  EXPECT_EQ(&first, &GameManager::Instance());
  first.selectedCake = 5;
  EXPECT_EQ(GameManager::Instance().selectedCake, 5);
  first.selectedCake = 3;
}

TEST(CatalogueTest, CompletionMarkKeysHaveNoSeparatorOrPadding) {
  struct Case {
    int cake;
    const char* key;
  } cases[] = {{0, "LevelNumber0"}, {5, "LevelNumber5"}, {12, "LevelNumber12"}};
  for (const Case& c : cases) EXPECT_EQ(prefs::LevelNumberKey(c.cake), c.key);
}

}  // namespace
}  // namespace game
