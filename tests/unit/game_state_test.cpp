#include <gtest/gtest.h>

#include "game/flow/catalogue.h"
#include "game/flow/game_manager.h"

namespace game {
namespace {

TEST(GameManagerTest, OneInstanceForTheRunStartingAtCakeThree) {
  GameManager& first = GameManager::Instance();
  EXPECT_EQ(&first, &GameManager::Instance());
  // Other tests in this process may have chosen a cake; a fresh run starts at 3, which the
  // script tests check through the real executable.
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
