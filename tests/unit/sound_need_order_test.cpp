#include "platform/audio/sound_need_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/assets/assets.h"

namespace engine {
namespace {

std::vector<std::string> Names(const std::vector<const SoundAsset*>& sounds) {
  std::vector<std::string> names;
  for (const SoundAsset* sound : sounds) names.push_back(sound->name);
  return names;
}

std::ptrdiff_t Place(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) - names.begin();
}

class SoundNeedOrderTest : public ::testing::Test {
 protected:
  static std::string Scene(const std::string& name) {
    return std::string(CAKEPARTY_ASSETS_DIR) + "/scenes/" + name + ".json";
  }
  std::unique_ptr<Assets> assets_ = Assets::Load(CAKEPARTY_ASSETS_DIR);
};

TEST_F(SoundNeedOrderTest, EverySoundOnceTheFirstScenesOneShotsThenItsLoops) {
  const std::vector<std::string> names =
      Names(SoundsInNeedOrder(*assets_, {Scene("MainMenu"), Scene("IngredientsMixing")}));
  EXPECT_EQ(names.size(), assets_->Sounds().size());
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  // The main menu places the sound manager, which names every sound: its one-shots (a click
  // among them) come before its loops, the menu music first of those.
  EXPECT_LT(Place(names, "click_1"), Place(names, "tune_menu"));
  EXPECT_LT(Place(names, "victory"), Place(names, "tune_menu"));
  EXPECT_LT(Place(names, "tune_menu"), Place(names, "tune_kitchen"));
  EXPECT_LT(Place(names, "tune_menu"), Place(names, "beater"));
}

TEST_F(SoundNeedOrderTest, ScenesWithoutSoundsOrThatCannotBeReadAddNothing) {
  const std::vector<std::string> names = Names(
      SoundsInNeedOrder(*assets_, {Scene("Consent"), Scene("NoSuchScene"), Scene("MainMenu")}));
  EXPECT_EQ(names, Names(SoundsInNeedOrder(*assets_, {Scene("MainMenu")})));
  // With no scene at all, the catalogue's own order.
  std::vector<std::string> catalogue;
  for (const auto& [name, sound] : assets_->Sounds()) catalogue.push_back(name);
  EXPECT_EQ(Names(SoundsInNeedOrder(*assets_, {})), catalogue);
}

// Told to give up, the listing reads no scene: a quit does not wait for it.
TEST_F(SoundNeedOrderTest, GivenUpItReadsNoFurtherScene) {
  const std::atomic<bool> give_up{true};
  EXPECT_EQ(Names(SoundsInNeedOrder(*assets_, {Scene("MainMenu")}, &give_up)),
            Names(SoundsInNeedOrder(*assets_, {})));
}

}  // namespace
}  // namespace engine
