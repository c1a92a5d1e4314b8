/*
 * Plays the cake selection scene in a simulated runtime and checks what the player sees and hears:
 * the cover fading, the markers for new and made cakes, and the run from a press to the request
 * for the mixing stage. Each test first writes any completion marks to the prefs, then loads the
 * scene, advances it frame by frame and reads scene objects and the runtime's event log. The
 * chosen cake is read from the shared GameManager, which outlives a single test.
 */
#include "game/selection/cake_selection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/audio/sound_manager.h"
#include "game/flow/catalogue.h"
#include "game/flow/game_manager.h"
#include "platform/fx/particle_effect.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "tests/unit/game_scene_runtime.h"

namespace game {
namespace {

using testing::GameSceneRuntime;

constexpr double kFrame = GameSceneRuntime::kFrame;
// What happens is only seen at whole frames, so a time may be off by one; the small extra absorbs
// rounding in summed times.
constexpr double kTolerance = kFrame + 1e-6;
const char* const kCakes[] = {"cake_strawberry", "cake_chocolate_banana", "cake_blueberry",
                              "cake_lemon",      "cake_cherry",           "cake_orange"};
constexpr int kCakeCount = 6;

class CakeSelectionTest : public ::testing::Test {
 protected:
  // The GameManager instance is shared by all tests, so the choice is set to 3 whatever cake the
  // test picked.
  ~CakeSelectionTest() override { GameManager::Instance().selectedCake = 3; }

  CakeSelection& Selection() { return rt_.Get<CakeSelection>("CakeSelection"); }
  engine::Object& Button(int i) { return *Selection().cakeButtons.at(i); }
  // Relies on the marker being the button's first child.
  engine::Object& Marker(int i) { return *Button(i).Child(0); }
  std::string Cake(int i) { return "#SelectCake(" + std::to_string(i) + ")"; }

  // Built anew for each test along with the fixture; the first-run test counts on finding no
  // completion marks in it.
  GameSceneRuntime rt_;
};

TEST_F(CakeSelectionTest, ButtonsShowTheirCakesInOrderAndMadeCakesTradeTheirMarkerForAMark) {
  rt_.world().prefs().SetInt(prefs::LevelNumberKey(1), 1);
  rt_.world().prefs().SetInt(prefs::LevelNumberKey(4), 1);
  rt_.world().prefs().SetInt(prefs::LevelNumberKey(3), 2);  // not a completion mark
  rt_.Load(scenes::kCakeSelection);

  ASSERT_EQ(Selection().cakeButtons.size(), static_cast<std::size_t>(kCakeCount));
  for (int i = 0; i < kCakeCount; ++i) {
    EXPECT_EQ(Button(i).GetComponent<engine::Image>()->GetSprite()->name, kCakes[i]) << i;
    EXPECT_EQ(&rt_.Find(Cake(i)), &Button(i)) << "button " << i << " passes its own index";
    EXPECT_EQ(Marker(i).GetComponent<engine::Image>()->GetSprite()->name, "marker_new") << i;
    EXPECT_EQ(Marker(i).ActiveInHierarchy(), i != 1 && i != 4) << i;
    EXPECT_EQ(Selection().madeMarks.at(i)->ActiveInHierarchy(), i == 1 || i == 4) << i;
  }
}

TEST_F(CakeSelectionTest, FirstRunShowsEveryMarker) {
  rt_.Load(scenes::kCakeSelection);
  for (int i = 0; i < kCakeCount; ++i) {
    EXPECT_TRUE(Marker(i).ActiveInHierarchy()) << i;
    EXPECT_FALSE(Selection().madeMarks.at(i)->ActiveInHierarchy()) << i;
  }
}

TEST_F(CakeSelectionTest, CoverFadesOutFromHalfASecondToOneAndAHalfAndStays) {
  rt_.Load(scenes::kCakeSelection);
  engine::Image& cover = rt_.Get<engine::Image>("FadingLayer");
  EXPECT_EQ(cover.Alpha(), 1);
  // The three runs add up to 0.5 s less a frame, 1 s less a frame, and 1.5 s: just before the
  // fade, inside it, and at its end.
  rt_.Run(0.5 - kFrame);
  EXPECT_EQ(cover.Alpha(), 1);
  rt_.Run(0.5);
  EXPECT_GT(cover.Alpha(), 0);
  EXPECT_LT(cover.Alpha(), 1);
  rt_.Run(0.5 + kFrame);
  EXPECT_EQ(cover.Alpha(), 0);
  EXPECT_TRUE(rt_.Find("FadingLayer", false).ActiveInHierarchy());
}

// Pressing cake n: everything the player sees and hears from the press to the mixing stage.
TEST_F(CakeSelectionTest, EachCakeBouncesCheersAndOpensTheMixingStage) {
  for (int n = 0; n < kCakeCount; ++n) {
    SCOPED_TRACE("cake " + std::to_string(n));
    rt_.Load(scenes::kCakeSelection);
    // Presses come at 0.1, 0.4, 0.7, 1.0, 1.3 and 1.6 s; the last falls after the fade's end at
    // 1.5 s.
    rt_.Run(0.1 + 0.3 * n);  // early presses land while the cover still fades
    // Drops the load of the selection scene itself, so the first load event seen below is the
    // mixing stage.
    rt_.ClearEvents();
    rt_.Tap(Cake(n));
    const double press = rt_.Now();

    for (int i = 0; i < kCakeCount; ++i) {
      EXPECT_FALSE(Button(i).GetComponent<engine::Button>()->Enabled()) << i;
    }
    EXPECT_EQ(GameManager::Instance().selectedCake, n);
    ASSERT_EQ(rt_.Sounds().size(), 1u);
    // Searching from position 0 backwards makes this a prefix test.
    EXPECT_EQ(rt_.Sounds()[0].rfind("Click", 0), 0u);

    // A second press on another cake registers nothing.
    const int other = (n + 1) % kCakeCount;
    rt_.Tap(Cake(other));
    EXPECT_EQ(rt_.Sounds().size(), 1u);
    EXPECT_EQ(GameManager::Instance().selectedCake, n);

    // The bounce: up to 1.2 at 0.25 s, settling at 1.1 by 0.5 s, held until the scene changes.
    double peak = 0, peak_at = 0, settled_at = -1;
    while (rt_.Events("load").empty()) {
      rt_.Frame();
      const float scale = Button(n).transform().LocalScale().x;
      if (scale > peak) {
        peak = scale;
        peak_at = rt_.Now() - press;
      }
      // The scale also passes 1.1 on its way up, so settling counts only once the peak has been
      // seen.
      if (settled_at < 0 && std::abs(scale - 1.1f) < 1e-4f && peak > 1.19) {
        settled_at = rt_.Now() - press;
      }
      if (settled_at >= 0) {
        EXPECT_NEAR(scale, 1.1f, 1e-4f) << "held at " << rt_.Now() - press;
      }
      EXPECT_EQ(Button(n).transform().LocalScale().z, 1);
      EXPECT_EQ(Button(other).transform().LocalScale().x, 1);
      // Ends the loop if no load ever comes.
      ASSERT_LT(rt_.Now() - press, 4) << "the mixing stage was never asked for";
    }
    EXPECT_NEAR(peak, 1.2, 1e-4);
    EXPECT_NEAR(peak_at, 0.25, kTolerance);
    EXPECT_NEAR(settled_at, 0.5, kTolerance);

    // The cheer comes as the bounce settles: praise, a burst sound and confetti.
    auto sounds = rt_.Events("sound");
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_EQ(sounds[1].fields["name"].get<std::string>().rfind("Cheer", 0), 0u);
    EXPECT_NEAR(sounds[1].t - press, 0.5, kTolerance);
    EXPECT_NEAR(sounds[2].t, sounds[1].t, 1e-9);
    bool confetti = false;
    // One live effect is enough, looked at about two seconds after the cheer.
    for (const auto& effect : SoundManager::instance->confeti) confetti |= effect->IsAlive();
    EXPECT_TRUE(confetti);

    // The mixing stage is asked for 2.5 s after the press, with the cake chosen.
    auto loads = rt_.Events("load");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].fields["name"], scenes::kIngredientsMixing);
    EXPECT_NEAR(loads[0].t - press, 2.5, kTolerance);
    EXPECT_EQ(GameManager::Instance().selectedCake, n);
  }
}

TEST_F(CakeSelectionTest, AMadeCakeCanBeChosenAgain) {
  rt_.world().prefs().SetInt(prefs::LevelNumberKey(2), 1);
  rt_.Load(scenes::kCakeSelection);
  rt_.Tap(Cake(2));
  EXPECT_EQ(GameManager::Instance().selectedCake, 2);
  rt_.Run(2.5);
  // The log is not cleared here, so entry 0 is the selection scene and entry 1 the mixing stage.
  ASSERT_EQ(rt_.Events("load").size(), 2u);
  EXPECT_EQ(rt_.Events("load")[1].fields["name"], scenes::kIngredientsMixing);
}

}  // namespace
}  // namespace game
