/*
 * Presses the back button in a range of scenes and checks which scene each press leads to, with
 * the click sounding before the load. Both tests send a table of cases through one helper and
 * share a runtime between their cases, first with fixture scenes and then with the game's own.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/flow/catalogue.h"
#include "platform/scene/scene_manager.h"
#include "tests/unit/game_scene_runtime.h"

namespace game {
namespace {

using testing::GameSceneRuntime;

struct BackCase {
  const char* scene;  // the scene (or alias) the button is pressed in
  const char* leads_to;
};

// The back button tapped in `scene`: the click sounds first, then the one scene load.
void ExpectBack(GameSceneRuntime& rt, const BackCase& c) {
  rt.Load(c.scene);
  ASSERT_FALSE(rt.runtime().scenes().ActiveSceneName().empty()) << c.scene;
  // Loading the scene logs events too; without this the single load counted below could not be
  // told from that one.
  rt.ClearEvents();
  rt.Tap("#ButtonClicked");
  ASSERT_EQ(rt.Events("load").size(), 1u) << c.scene;
  EXPECT_EQ(rt.Events("load")[0].fields["name"], c.leads_to) << c.scene;
  ASSERT_FALSE(rt.Events().empty());
  EXPECT_EQ(rt.Events()[0].name(), "sound") << c.scene << ": the click comes first";
  // The tap only requests the load; the active scene is checked a frame later.
  rt.Frame();
  EXPECT_EQ(rt.runtime().scenes().ActiveSceneName(), c.leads_to) << c.scene;
}

TEST(BackButtonTest, SelectionLeadsToTheMenuAndEveryOtherSceneToTheSelection) {
  const BackCase cases[] = {
      {"CakeSelection", "MainMenu"},   {"2_Selection", "MainMenu"},
      {"Order", "CakeSelection"},      {"IngredientsMixing", "CakeSelection"},
      {"CakeBaking", "CakeSelection"}, {"CakeDecoration", "CakeSelection"},
      {"MainMenu", "CakeSelection"},
  };
  GameSceneRuntime rt;
  rt.runtime().scenes().LoadSceneList(std::string(CAKEPARTY_SOURCE_DIR) +
                                      "/tests/scenes/back_button");
  for (const BackCase& c : cases) ExpectBack(rt, c);
}

TEST(BackButtonTest, TheGamesOwnScenesCarryWorkingBackButtons) {
  const BackCase cases[] = {{scenes::kOrder, scenes::kCakeSelection},
                            {scenes::kCakeSelection, scenes::kMainMenu}};
  GameSceneRuntime rt;
  for (const BackCase& c : cases) ExpectBack(rt, c);
}

}  // namespace
}  // namespace game
