/*
 * Checks who gets a press of the back key: the newest live listener first, then the front-most
 * button whose click runs the back operation, and otherwise nobody. The fixture's listeners write
 * their names to one shared list, so the order of the names shows who took each press. The last
 * two tests reach the same key through a script's "key back" line.
 */
#include "platform/input/back_key.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "app/script.h"
#include "game/flow/catalogue.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "tests/unit/game_scene_runtime.h"
#include "tests/unit/test_world.h"

namespace engine {
namespace {

// Counts the presses it hears through the back key.
class BackListener : public Component {
 public:
  static void Reflect(TypeBuilder<BackListener>&) {}
  // AddListener sets this before any press; the callback writes through it without a null check.
  std::vector<std::string>* heard = nullptr;
  void Hear(const std::string& name) {
    world().back_key().Listen(*this, [this, name] { heard->push_back(name); });
  }
};

class BackKeyTest : public ::testing::Test {
 protected:
  Button& AddButton(const std::string& name, const std::string& operation) {
    Object& object = test_.world().CreateObject(name);
    Button& button = object.AddComponent<Button>();
    // The button targets its own object. FindBackButton tells back buttons from others by the
    // operation name, so "StartGame" is passed over.
    button.AddOnClick({&object, operation, {}});
    return button;
  }
  BackListener& AddListener(const std::string& name) {
    BackListener& listener = test_.world().CreateObject(name).AddComponent<BackListener>();
    listener.heard = &heard_;
    listener.Hear(name);
    return listener;
  }
  BackKey& back_key() { return test_.runtime().back_key(); }

  engine::testing::TestRuntime test_;
  std::vector<std::string> heard_;
};

TEST_F(BackKeyTest, FindsTheFrontMostButtonThatAcceptsAPress) {
  AddButton("Play", "StartGame");
  EXPECT_EQ(FindBackButton(test_.world()), nullptr);

  Button& back = AddButton("Back", kBackOperation);
  EXPECT_EQ(FindBackButton(test_.world()), &back);

  Button& dialog_back = AddButton("DialogBack", kBackOperation);
  EXPECT_EQ(FindBackButton(test_.world()), &dialog_back);

  // The dialog's button is made last and so lies in front; once it refuses presses the search
  // falls through to the one behind.
  dialog_back.SetInteractable(false);
  EXPECT_EQ(FindBackButton(test_.world()), &back);
  back.object().SetActive(false);
  EXPECT_EQ(FindBackButton(test_.world()), nullptr);
}

TEST_F(BackKeyTest, NewestLiveListenerTakesThePressBeforeAnyBackButton) {
  AddButton("Back", kBackOperation);
  BackListener& menu = AddListener("Menu");
  BackListener& dialog = AddListener("Dialog");

  EXPECT_TRUE(back_key().Press());
  dialog.SetEnabled(false);
  EXPECT_TRUE(back_key().Press());
  // Disabling or deactivating only skips the listener. It keeps its registration, so the dialog
  // hears the fourth press without calling Hear again.
  dialog.SetEnabled(true);
  dialog.object().SetActive(false);
  EXPECT_TRUE(back_key().Press());
  test_.world().Destroy(menu.object());
  dialog.object().SetActive(true);
  EXPECT_TRUE(back_key().Press());
  back_key().StopListening(dialog);
  EXPECT_TRUE(back_key().Press());  // the back button's turn: no listener hears it
  EXPECT_EQ(heard_, (std::vector<std::string>{"Dialog", "Menu", "Menu", "Dialog"}));
}

TEST_F(BackKeyTest, PressWithNoListenerAndNoBackButtonDoesNothing) {
  AddButton("Play", "StartGame");
  EXPECT_FALSE(back_key().Press());
}

TEST(BackKeyScriptTest, KeyBackPressesTheBackKeyLikeEscape) {
  game::testing::GameSceneRuntime rt;
  rt.Load(game::scenes::kCakeSelection);
  std::ostringstream trace;
  cakeparty::HeadlessRunner runner(rt.runtime(), trace, nullptr);
  // Run returns 0 when the script passes; the trace is printed only if it does not.
  EXPECT_EQ(runner.Run(cakeparty::ParseScript("key back\nexpect scene MainMenu within 0.1\n"),
                       "back.script"),
            0)
      << trace.str();
}

TEST(BackKeyScriptTest, KeyNamesOnlyTheBackKey) {
  cakeparty::ParsedScript script = cakeparty::ParseScript("key back\nkey home\nkey\n");
  ASSERT_EQ(script.commands.size(), 1u);
  EXPECT_EQ(script.commands[0].kind, cakeparty::ScriptCommand::Kind::kKey);
  EXPECT_EQ(script.errors, (std::vector<std::string>{"line 2: usage: key back: key home",
                                                     "line 3: usage: key back: key"}));
}

}  // namespace
}  // namespace engine
