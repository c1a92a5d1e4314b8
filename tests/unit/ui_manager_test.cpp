/*
 * Plays the in-game menu and dialogues as a player would, by tapping buttons on a test stage and
 * stepping simulated time. The tests then read positions, scales and visibility, or the recorded
 * events for sounds, prefs, scene loads, links and quitting. The menu slides for one second and
 * folds away by itself five seconds after it was opened or a switch was last pressed; a dialogue
 * swells to 1.2 in half a second and settles in another half. Much of the work lies in
 * interrupting one of these motions and waiting long enough to see that nothing left over from it
 * takes effect.
 */
#include "game/ui/ui_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/flow/catalogue.h"
#include "game/flow/settings.h"
#include "platform/audio/audio_source.h"
#include "platform/fx/particle_effect.h"
#include "platform/prefs/prefs.h"
#include "platform/system/app_services.h"
#include "platform/ui/image.h"
#include "tests/unit/ui_stage.h"

namespace game {
namespace {

constexpr double kFrame = testing::UiStageTest::kFrame;
// How far a position, and below it a scale, may be off and still count as arrived.
constexpr float kPlace = 1e-3f;
constexpr float kScale = 2e-3f;

// Depth is ignored, so an item lying on another layer than its anchor still counts as being there.
float Distance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

class UiManagerTest : public testing::UiStageTest {
 protected:
  // Where the two menu items are and whether they show: "out", "home" or "moving", then
  // "shown" or "hidden".
  std::string Menu() {
    std::string where;
    for (int i = 0; i < 2; ++i) {
      const std::string item = i == 0 ? "Items/Music" : "Items/Sound";
      const std::string out = i == 0 ? "Anchors/Out0" : "Anchors/Out1";
      std::string here = Distance(Place(item), Place(out)) < kPlace              ? "out"
                         : Distance(Place(item), Place("Anchors/Home")) < kPlace ? "home"
                                                                                 : "moving";
      // On the second pass this compares the two items. Returning a sentence instead of a state
      // makes the caller's comparison fail with the reason in its message.
      if (!where.empty() && here != where) return "items apart: " + where + " and " + here;
      where = here;
    }
    const bool shown = Shown("Items/Music");
    if (Shown("Items/Sound") != shown) return "one item shown, one hidden";
    return where + (shown ? " shown" : " hidden");
  }

  // Taps the menu button and returns the time of the frame that opened the menu.
  double OpenMenu() {
    rt_.Tap("Buttons/MenuButton");
    return rt_.Now();
  }

  std::string SpriteOf(const std::string& path) {
    return Obj(path).GetComponent<engine::Image>()->GetSprite()->name;
  }
  float Volume() { return rt_.runtime().audio().ListenerVolume(); }
  // A key that was never written reads as 0, which is also the value for a switch that is on; 1
  // means off.
  int Pref(const char* key) { return rt_.world().prefs().GetInt(key, 0); }
  engine::ParticleEffect& Effect(const std::string& path) {
    return *Obj(path).GetComponent<engine::ParticleEffect>();
  }

  struct Moment {
    double after;
    const char* menu;
  };
  // Moments must be listed in rising order, because the clock only runs forward. Times count from
  // `from`, not from the previous moment.
  void ExpectMenu(double from, const std::vector<Moment>& moments) {
    for (const Moment& m : moments) {
      RunUntil(from + m.after);
      EXPECT_EQ(Menu(), m.menu) << m.after << " s after";
    }
  }
};

TEST_F(UiManagerTest, MenuLeftAloneSlidesOutAndFoldsAwayFiveSecondsLater) {
  Open();
  EXPECT_EQ(Menu(), "home hidden");
  const double opened = OpenMenu();
  // The slide out ends at 1 s, the wait at 5 s and the fold at 6 s. The extra frames allow for
  // motions that finish on a frame boundary, and the check at 9 s shows that nothing reopens the
  // menu.
  ExpectMenu(opened, {{0.5, "moving shown"},
                      {1 + 2 * kFrame, "out shown"},
                      {4.9, "out shown"},
                      {5.5, "moving shown"},
                      {6 + 3 * kFrame, "home hidden"},
                      {9, "home hidden"}});
}

TEST_F(UiManagerTest, SwitchPressKeepsTheMenuOpenForFiveSecondsAfterIt) {
  for (const char* item : {"Items/Music", "Items/Sound"}) {
    SCOPED_TRACE(item);
    Open();
    const double opened = OpenMenu();
    // One second before the opening's own fold is due. If the press did not cancel that fold, the
    // items would be moving at 1.5 s after the press.
    RunUntil(opened + 4);
    rt_.Tap(item);
    const double pressed = rt_.Now();
    ExpectMenu(pressed, {{1.5, "out shown"},  // past the fold the opening had asked for
                         {4.9, "out shown"},
                         {5.5, "moving shown"},
                         {6 + 3 * kFrame, "home hidden"}});
  }
}

TEST_F(UiManagerTest, SwitchPressWhileTheMenuIsClosedLeavesItClosed) {
  Open();
  // Called directly, since the switches are hidden while the menu is closed. The seven seconds
  // outlast the five-second wait and the one-second fold, so whatever the call set going is over.
  rt_.world().Find("Menu")->GetComponent<UiManager>()->Close_Menu_Items();
  rt_.Run(7);
  EXPECT_EQ(Menu(), "home hidden");
}

TEST_F(UiManagerTest, MenuButtonMidSlideReversesItAndNoStaleHideFollows) {
  Open();
  const double opened = OpenMenu();
  RunUntil(opened + 0.3);
  const engine::Vec3 turned_at = Place("Items/Music");
  rt_.Tap("Buttons/MenuButton");
  const double folded = rt_.Now();
  // From where the items were, back onto the menu button.
  EXPECT_LT(Distance(Place("Items/Music"), turned_at), 0.25f);
  EXPECT_EQ(Menu(), "moving shown");
  ExpectMenu(folded, {{1 + 2 * kFrame, "home hidden"}});

  // Reopened during a fold: the fold's hide never comes, and neither does the auto-close the
  // earlier opening asked for.
  const double opened_again = OpenMenu();
  RunUntil(opened_again + 1.1);
  rt_.Tap("Buttons/MenuButton");
  RunUntil(rt_.Now() + 0.4);
  ASSERT_EQ(Menu(), "moving shown");
  const double reopened = OpenMenu();
  // The fold had 0.6 s left when the menu was reopened, so its hide would have struck before the
  // check at 0.7 s.
  ExpectMenu(reopened, {{0.7, "moving shown"},
                        {1 + 2 * kFrame, "out shown"},
                        {4.9, "out shown"},
                        {6 + 3 * kFrame, "home hidden"}});
  // Guards the test's own timing: the check at 4.9 s proves something only if it comes after the
  // earlier auto-close would have finished, six seconds after opened_again.
  EXPECT_GT(reopened + 4.9, opened_again + 6) << "the earlier auto-close would have shown by then";
}

TEST_F(UiManagerTest, SwitchesOffCarryOverToTheNextScenesMenu) {
  Open();
  EXPECT_EQ(SpriteOf("Items/Music"), kOnSprite);
  EXPECT_EQ(SpriteOf("Items/Sound"), kOnSprite);
  EXPECT_EQ(Volume(), 1);

  // Waits out the one-second slide so that the switches have arrived before they are tapped.
  RunUntil(OpenMenu() + 1.1);
  rt_.Tap("Items/Music");
  rt_.Tap("Items/Sound");
  EXPECT_EQ(SpriteOf("Items/Music"), kOffSprite);
  EXPECT_EQ(SpriteOf("Items/Sound"), kOffSprite);
  EXPECT_EQ(Pref(prefs::kMusicValue), 1);
  EXPECT_EQ(Pref(prefs::kSoundValue), 1);
  EXPECT_EQ(Volume(), 0);

  rt_.Tap("Buttons/Replay");
  rt_.Frame();
  // One for the scene that Open loaded and one for the replay, so the objects read below belong to
  // the new scene.
  ASSERT_EQ(rt_.Events("scene").size(), 2u);
  EXPECT_EQ(SpriteOf("Items/Music"), kOffSprite);
  EXPECT_EQ(SpriteOf("Items/Sound"), kOffSprite);
  EXPECT_EQ(Volume(), 0);

  // The new menu knows both are off: one press turns each back on.
  RunUntil(OpenMenu() + 1.1);
  rt_.Tap("Items/Sound");
  // The music is still off here, so the listener volume follows the sound switch alone.
  EXPECT_EQ(Volume(), 1);
  EXPECT_EQ(SpriteOf("Items/Sound"), kOnSprite);
  EXPECT_EQ(Pref(prefs::kSoundValue), 0);
  rt_.Tap("Items/Music");
  EXPECT_EQ(SpriteOf("Items/Music"), kOnSprite);
  EXPECT_EQ(Pref(prefs::kMusicValue), 0);
}

TEST_F(UiManagerTest, EachSwitchPressClicksOnce) {
  Open();
  RunUntil(OpenMenu() + 1.1);
  // Covers each switch going off and coming back on, including presses made while the sound is
  // off; the click is recorded even then.
  for (const char* item : {"Items/Music", "Items/Sound", "Items/Sound", "Items/Music"}) {
    rt_.ClearEvents();
    rt_.Tap(item);
    EXPECT_EQ(rt_.Sounds(), std::vector<std::string>{"Click"}) << item;
  }
}

TEST_F(UiManagerTest, DialogueGrowsFromItsScaleToAPeakAndSettlesAtOne) {
  struct Case {
    float authored;
    const char* what;
  } cases[] = {{1, "pulses from its authored size"}, {0.3f, "grows from a folded size"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.authored);
    rt_.Tap("Buttons/OpenA");
    const double opened = rt_.Now();
    EXPECT_TRUE(Shown("Dialogues/A"));
    // On the frame of the tap the pop has barely begun, so it must start from the authored scale
    // rather than jump to a fixed one.
    EXPECT_NEAR(ScaleOf("Dialogues/A"), c.authored, 0.05f);
    float peak = 0;
    double peak_at = 0;
    // Samples every frame for longer than the one-second pop, to find both the height of the peak
    // and when it came.
    while (rt_.Now() < opened + 1.2) {
      rt_.Frame();
      if (ScaleOf("Dialogues/A") > peak) {
        peak = ScaleOf("Dialogues/A");
        peak_at = rt_.Now() - opened;
      }
    }
    EXPECT_NEAR(peak, 1.2f, kScale);
    EXPECT_NEAR(peak_at, 0.5, 2 * kFrame);
    EXPECT_NEAR(ScaleOf("Dialogues/A"), 1, kScale);
    EXPECT_TRUE(Shown("Dialogues"));
  }
}

TEST_F(UiManagerTest, OpeningBWhileAIsShownFoldsAAtOnceAndPopsB) {
  // A is replaced while still popping, and once it has settled.
  for (double shown_for : {0.2, 1.2}) {
    SCOPED_TRACE(shown_for);
    Open();
    rt_.Tap("Buttons/OpenA");
    rt_.Run(shown_for);
    rt_.Tap("Buttons/OpenB");
    const double replaced = rt_.Now();
    EXPECT_FALSE(Shown("Dialogues/A"));
    // A goes straight to its folded scale of 0.3, with no closing motion, in the same frame that B
    // appears.
    EXPECT_NEAR(ScaleOf("Dialogues/A"), 0.3f, kScale);
    EXPECT_TRUE(Shown("Dialogues/B"));
    RunUntil(replaced + 0.5);
    EXPECT_NEAR(ScaleOf("Dialogues/B"), 1.2f, 0.01f);
    RunUntil(replaced + 1.2);
    EXPECT_NEAR(ScaleOf("Dialogues/B"), 1, kScale);
    EXPECT_NEAR(ScaleOf("Dialogues/A"), 0.3f, kScale) << "A's pop stopped with it";

    // A comes back from its folded size.
    rt_.Tap("Buttons/OpenA");
    // Well below 1, so the earlier settled size has not carried over into the new pop.
    EXPECT_LT(ScaleOf("Dialogues/A"), 0.4f);
    EXPECT_FALSE(Shown("Dialogues/B"));
  }
}

TEST_F(UiManagerTest, CloseSwellsThenShrinksAndHidesTheDialogueAndTheRoot) {
  Open();
  rt_.Tap("Buttons/OpenA");
  rt_.Run(1.2);
  rt_.Tap("Dialogues/A/Close");
  const double closed = rt_.Now();
  RunUntil(closed + 0.5);
  EXPECT_NEAR(ScaleOf("Dialogues/A"), 1.2f, 0.01f);
  EXPECT_TRUE(Shown("Dialogues/A"));
  // The second half shrinks from 1.2 to 0.3 and ends one second after the tap; the dialogue and
  // the shared root are hidden at that point.
  RunUntil(closed + 1 + 2 * kFrame);
  EXPECT_FALSE(Shown("Dialogues/A"));
  EXPECT_FALSE(Shown("Dialogues"));
  EXPECT_NEAR(ScaleOf("Dialogues/A"), 0.3f, kScale);
}

TEST_F(UiManagerTest, ExitDialogueStaysOpenWhateverWasShownBefore) {
  struct Case {
    const char* before;
    std::vector<const char*> taps;
  } cases[] = {
      {"nothing", {}},
      {"dialog A", {"Buttons/OpenA"}},
      {"dialog A closing", {"Buttons/OpenA", "Dialogues/A/Close"}},
      {"the exit dialog", {"Buttons/Exit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    Open();
    for (const char* tap : c.taps) {
      rt_.Tap(tap);
      // Shorter than a one-second open or close, so the next tap lands while the last motion is
      // still running. With A closing, 0.4 s remain, and that close would then hide the root under
      // the exit dialogue.
      rt_.Run(0.6);
    }
    rt_.Tap("Buttons/Exit");
    // Long enough for any interrupted motion to have ended, so a late hide would show in the
    // checks below.
    rt_.Run(3);
    EXPECT_TRUE(Shown("Dialogues/Exit"));
    EXPECT_TRUE(Shown("Dialogues"));
    EXPECT_NEAR(ScaleOf("Dialogues/Exit"), 1, kScale);
    EXPECT_FALSE(Shown("Dialogues/A"));

    // Its own close still works.
    rt_.Tap("Dialogues/Exit/Close");
    rt_.Run(1 + 2 * kFrame);
    EXPECT_FALSE(Shown("Dialogues/Exit"));
    EXPECT_FALSE(Shown("Dialogues"));
  }
}

TEST_F(UiManagerTest, ExitDialoguesConfirmClicksThenQuits) {
  Open();
  rt_.Tap("Buttons/Exit");
  rt_.Run(1.2);
  rt_.ClearEvents();
  rt_.Tap("Dialogues/Exit/Quit");
  // Exactly two events, in this order: the click has to start before the quit is asked for.
  ASSERT_EQ(rt_.Events().size(), 2u);
  EXPECT_EQ(rt_.Events()[0].name(), "sound");
  EXPECT_EQ(rt_.Events()[1].name(), "quit");
  EXPECT_TRUE(rt_.runtime().app().QuitRequested());
}

TEST_F(UiManagerTest, HomeBackAndReplayLoadTheirScenes) {
  struct Case {
    const char* button;
    std::size_t clicks;
    // The name passed to the load can be an alias; the scene reached afterwards carries its real
    // name. Replay asks for the current scene by that name, without a click.
    const char* asked;
    const char* reached;
    bool stops_fireworks;
  } cases[] = {
      {"Buttons/Home", 1, scenes::kHomeAlias, scenes::kMainMenu, true},
      {"Buttons/Back", 1, scenes::kSelectionAlias, scenes::kCakeSelection, true},
      {"Buttons/Replay", 0, kScene, kScene, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Open();
    Effect("SoundManager/Fireworks1").Play();
    Effect("SoundManager/Fireworks2").Play();
    rt_.ClearEvents();
    rt_.Tap(c.button);
    EXPECT_EQ(rt_.Sounds().size(), c.clicks);
    ASSERT_EQ(rt_.Events("load").size(), 1u);
    EXPECT_EQ(rt_.Events("load")[0].fields["name"], c.asked);
    // Has to come before the next frame, while the old scene and its effects still exist. The load
    // is recorded at the tap, the new scene a frame later.
    for (const char* effect : {"SoundManager/Fireworks1", "SoundManager/Fireworks2"}) {
      EXPECT_EQ(Effect(effect).IsPlaying(), !c.stops_fireworks) << effect;
    }
    rt_.Frame();
    ASSERT_EQ(rt_.Events("scene").size(), 1u);
    EXPECT_EQ(rt_.Events("scene")[0].fields["name"], c.reached);
  }
}

TEST_F(UiManagerTest, LinksClickThenOpenTheirAddresses) {
  const std::string store_page =
      std::string("/store/apps/details?id=") + engine::AppServices::kApplicationId;
  struct Case {
    const char* button;
    std::size_t clicks;
    std::string address;
  } cases[] = {
      {"Buttons/Privacy", 1, settings::PrivacyPolicyAddress(CAKEPARTY_ASSETS_DIR)},
      {"Buttons/More", 1, settings::kMoreGamesAddress},
      // Rating clicks twice in the one press, before and after "has_rated" is written: the two
      // clicks start in the same frame and sound as one fuller click, which sets the rating
      // apart from the other links.
      {"Buttons/Rate", 2, settings::StoreDetailsAddress(engine::AppServices::kApplicationId)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Open();
    // Pressed twice to show that a link still works after its first use.
    for (int press = 0; press < 2; ++press) {
      rt_.ClearEvents();
      rt_.Tap(c.button);
      EXPECT_EQ(rt_.Sounds().size(), c.clicks);
      ASSERT_EQ(rt_.Events("url").size(), 1u);
      EXPECT_EQ(rt_.Events("url")[0].fields["address"], c.address);
    }
  }
  // Depends on the rating link staying third in the table. It checks the end of the address
  // against a path spelled out here, independently of the helper that built it.
  EXPECT_TRUE(cases[2].address.ends_with(store_page));
}

TEST_F(UiManagerTest, RateWritesHasRatedOnEveryPress) {
  Open();
  for (int press = 0; press < 3; ++press) {
    rt_.ClearEvents();
    rt_.Tap("Buttons/Rate");
    auto written = rt_.Events("pref");
    // A write is recorded on each press even though the value is already 1 after the first.
    ASSERT_EQ(written.size(), 1u) << press;
    EXPECT_EQ(written[0].fields["key"], prefs::kHasRated);
    EXPECT_EQ(written[0].fields["value"], 1);
  }
}

TEST_F(UiManagerTest, HushStopsTheLoopingSounds) {
  Open();
  engine::AudioSource& hum = *Obj("SoundManager/Hum").GetComponent<engine::AudioSource>();
  // Started by hand, so that there is a playing sound for the button to stop.
  hum.Play();
  rt_.Tap("Buttons/Hush");
  EXPECT_FALSE(hum.IsPlaying());
}

}  // namespace
}  // namespace game
