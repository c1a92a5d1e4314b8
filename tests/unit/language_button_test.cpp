#include "game/ui/language_button.h"

#include <gtest/gtest.h>

#include <string>

#include "game/flow/catalogue.h"
#include "platform/prefs/prefs.h"
#include "platform/text/catalogue.h"
#include "platform/ui/text.h"
#include "tests/unit/game_scene_runtime.h"

namespace game {
namespace {

// The grown-ups' language button moves through the game's languages in turn, keeps the choice,
// and the menu's words change with it at once, the folded items' included.
TEST(LanguageButtonTest, EachChoiceIsKeptAndTheMenusWordsFollowAtOnce) {
  testing::GameSceneRuntime rt;
  rt.Load(scenes::kCakeSelection);
  auto& button = rt.Get<LanguageButton>("GameMenu/Items/Language");
  const auto& caption = rt.Get<engine::Text>("GameMenu/Items/Language/Caption");
  const auto& tap_caption = rt.Get<engine::Text>("GameMenu/Items/TapToPlace/Caption");
  ASSERT_EQ(rt.world().catalogue().Language(), "en");
  struct Step {
    const char* language;
    const char* name;
    const char* tap_to_place;
  };
  for (const Step& step :
       {Step{"de", "Deutsch", "Nur tippen"}, Step{"es", "Español", "Solo tocar"}}) {
    button.NextLanguage();
    EXPECT_EQ(rt.world().catalogue().Language(), step.language);
    EXPECT_EQ(rt.world().prefs().GetInt(engine::Catalogue::kPreference),
              engine::Catalogue::PreferenceValue(step.language));
    EXPECT_EQ(caption.GetText(), step.name);
    EXPECT_EQ(tap_caption.GetText(), step.tap_to_place);
  }
}

}  // namespace
}  // namespace game
