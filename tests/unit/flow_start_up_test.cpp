/*
 * Plays the game's start-up in game time and checks what the player sees and what the trace
 * records: consent, then splash, then main menu. Some tests load the game's own scenes through
 * GameSceneRuntime and tap their buttons; the others build a few objects from JSON and watch one
 * component. A requested scene becomes active only once a frame has run, so tests step frames
 * before asking for it. Preferences and events belong to the runtime, so loops that need a fresh
 * first run make their own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/flow/catalogue.h"
#include "game/flow/loader_un_loader.h"
#include "game/flow/settings.h"
#include "platform/anim/animator.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/image.h"
#include "tests/unit/game_scene_runtime.h"

namespace game {
namespace {

using nlohmann::json;
using testing::GameSceneRuntime;

constexpr double kFrame = GameSceneRuntime::kFrame;

class StartUpTest : public ::testing::Test {
 protected:
  std::string ActiveScene() { return rt_.runtime().scenes().ActiveSceneName(); }
  double SceneStart(const std::string& name) {
    for (const auto& e : rt_.Events("scene")) {
      if (e.fields["name"] == name) return e.t;
    }
    ADD_FAILURE() << "scene " << name << " never started";
    return -1;
  }
  // Puts the objects straight into the running world without a scene load, so the set-up traces no
  // "load" event. The message may index problems because gtest evaluates it only when ok() is
  // false.
  void Build(const json& objects) {
    engine::SceneBuildResult built = engine::BuildScene(rt_.world(), rt_.world().assets(),
                                                        json{{"objects", objects}}, "fixture");
    ASSERT_TRUE(built.ok()) << built.problems.at(0);
  }

  GameSceneRuntime rt_;
};

TEST_F(StartUpTest, FirstRunConsentPanelWaitsForTheAcceptButton) {
  rt_.Load(scenes::kConsentIndex);
  rt_.Run(60);
  EXPECT_EQ(ActiveScene(), "Consent");
  EXPECT_TRUE(rt_.Find("ConsentPanel").ActiveInHierarchy());
  EXPECT_EQ(rt_.Events("load").size(), 1u);  // only the boot load of the consent scene
}

TEST_F(StartUpTest, VisitingThePolicyOpensTheShippedPageAndChangesNothing) {
  rt_.Load(scenes::kConsentIndex);
  rt_.Tap("#VisitLink");
  rt_.Tap("#VisitLink");
  rt_.Run(1);

  auto urls = rt_.Events("url");
  ASSERT_EQ(urls.size(), 2u);
  const std::string address = urls[0].fields["address"];
  EXPECT_EQ(address, settings::PrivacyPolicyAddress(CAKEPARTY_ASSETS_DIR));
  ASSERT_EQ(address.rfind("file:///", 0), 0u) << address;
  EXPECT_TRUE(std::filesystem::is_regular_file(address.substr(7))) << address;
  EXPECT_FALSE(rt_.world().prefs().HasKey(prefs::kPrivacyPolicy));
  EXPECT_EQ(ActiveScene(), "Consent");
  EXPECT_TRUE(rt_.Find("ConsentPanel").ActiveInHierarchy());
}

TEST_F(StartUpTest, AcceptStoresConsentBeforeAskingForTheSplash) {
  rt_.Load(scenes::kConsentIndex);
  // Loading the consent scene traced events of its own; left in, they would take the indexes read
  // below.
  rt_.ClearEvents();
  rt_.Tap("#PrivacyAccept");
  ASSERT_GE(rt_.Events().size(), 2u);
  // Whole objects are compared, so an extra field fails too. The flag has to be written before the
  // next scene is requested.
  EXPECT_EQ(rt_.Events()[0].fields,
            (json{{"event", "pref"}, {"key", "PrivacyPolicy"}, {"value", 1}}));
  EXPECT_EQ(rt_.Events()[1].fields, (json{{"event", "load"}, {"index", scenes::kSplashIndex}}));
  rt_.Frame();
  EXPECT_EQ(ActiveScene(), "Splash");
}

TEST_F(StartUpTest, OnlyAStoredOnePassesStraightOnWithoutShowingThePanel) {
  struct Case {
    int stored;
    bool passes;
  } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  // Each value gets a new runtime, so neither flag nor scene carries over. 2 and -1 show that the
  // flag must equal 1, not merely differ from 0.
  for (const Case& c : cases) {
    GameSceneRuntime rt;
    rt.world().prefs().SetInt(prefs::kPrivacyPolicy, c.stored);
    rt.Load(scenes::kConsentIndex);
    // Hidden by the end of the frame that starts the scene, before anything is drawn.
    EXPECT_EQ(rt.Find("ConsentPanel", false).ActiveInHierarchy(), !c.passes) << c.stored;
    rt.Frame();
    EXPECT_EQ(rt.runtime().scenes().ActiveSceneName(), c.passes ? "Splash" : "Consent") << c.stored;
  }
}

TEST_F(StartUpTest, MainMenuFollowsThreeSecondsAfterTheSplashStartsHoweverLongConsentTook) {
  // The three seconds must count from the splash's own start: a clock running since launch would
  // be long past them after 17 seconds of consent.
  for (double consent_seconds : {0.0, 2.35, 17.0}) {
    GameSceneRuntime rt;
    rt.Load(scenes::kConsentIndex);
    rt.Run(consent_seconds);
    rt.Tap("#PrivacyAccept");
    rt.Frame();
    ASSERT_EQ(rt.runtime().scenes().ActiveSceneName(), "Splash");
    const double start = rt.Now();
    engine::Image& bar = *rt.Find("FillBar/Fill").GetComponent<engine::Image>();
    EXPECT_LT(bar.FillAmount(), 0.05);  // empty, one frame into the fill

    rt.Run(1.5);
    EXPECT_GT(bar.FillAmount(), 0.5);  // the default curve eases out: ahead of half at half time
    EXPECT_LT(bar.FillAmount(), 1);
    // Now two frames short of three seconds, so still on the splash; the three frames run next end
    // one frame past it.
    rt.Run(1.5 - 2 * kFrame);
    EXPECT_EQ(rt.runtime().scenes().ActiveSceneName(), "Splash") << consent_seconds;
    rt.Run(3 * kFrame);
    ASSERT_EQ(rt.runtime().scenes().ActiveSceneName(), "MainMenu") << consent_seconds;
    double menu = rt.Events("scene").back().t;
    EXPECT_NEAR(menu - start, 3.0, kFrame + 1e-6) << consent_seconds;
    EXPECT_EQ(rt.Events("scene").back().fields["index"], scenes::kMainMenuIndex);
  }
}

TEST_F(StartUpTest, SetSwitcherFollowsTheStoredFlagEachTimeItIsEnabled) {
  Build(
      {{{"name", "A"}},
       {{"name", "B"}},
       {{"name", "Switcher"},
        {"components", {{{"type", "PrivacyPolicy_Quenlix"}, {"Set_01", "A"}, {"Set_02", "B"}}}}}});
  engine::Object& a = *rt_.world().Find("A");
  engine::Object& b = *rt_.world().Find("B");
  engine::Component& switcher = *rt_.world().Find("Switcher")->Components().at(0);
  EXPECT_TRUE(a.ActiveSelf());  // the flag reads 0 on a first run
  EXPECT_FALSE(b.ActiveSelf());

  struct Step {
    int stored;
    bool second;
  } steps[] = {{1, true}, {0, false}, {7, false}, {1, true}};
  for (const Step& s : steps) {
    // The component reads the flag when it is enabled, so a new value shows only after the
    // off-and-on below. This key is kPrivacyPolicyAccept, not the kPrivacyPolicy of the consent
    // tests.
    rt_.world().prefs().SetInt(prefs::kPrivacyPolicyAccept, s.stored);
    switcher.SetEnabled(false);
    switcher.SetEnabled(true);
    EXPECT_EQ(a.ActiveSelf(), !s.second) << s.stored;
    EXPECT_EQ(b.ActiveSelf(), s.second) << s.stored;
  }
}

TEST_F(StartUpTest, CurtainPlaysItsStartAndTurnsBackOnForItsEnd) {
  json fade = {{"name", "loadingStart"},
               {"tracks", {{{"property", "alpha"}, {"keys", {{0, 1}, {1, 0}}}}}}};
  json close = {{"name", "loadingEnd"},
                {"tracks", {{{"property", "alpha"}, {"keys", {{0, 0}, {1, 1}}}}}}};
  Build({{{"name", "Curtain"},
          {"components",
           {{{"type", "Image"}, {"size", {2, 2}}},
            {{"type", "Animator"}, {"enabled", false}, {"states", {fade, close}}},
            {{"type", "LoaderUnLoader"}}}}}});
  rt_.Frame();
  engine::Object& curtain = *rt_.world().Find("Curtain");
  engine::Animator& animator = *curtain.GetComponent<engine::Animator>();
  engine::Image& image = *curtain.GetComponent<engine::Image>();
  // The fixture starts the animator disabled, so it is on here because LoaderUnLoader enabled it.
  EXPECT_TRUE(animator.Enabled());
  EXPECT_EQ(animator.Current()->name, "loadingStart");

  rt_.Run(0.5);
  LoaderUnLoader& loader = *curtain.GetComponent<LoaderUnLoader>();
  loader.AnimatorOff();
  const float frozen = image.Alpha();
  // Halfway through a one-second fade from 1 to 0; the wide band leaves room for the curve's
  // shape.
  EXPECT_GT(frozen, 0.2f);
  EXPECT_LT(frozen, 0.8f);
  // Long enough for the fade to end if it were still playing, so an unchanged alpha proves that it
  // stopped.
  rt_.Run(1);
  EXPECT_FALSE(animator.Enabled());
  EXPECT_EQ(image.Alpha(), frozen) << "the curtain stays in the pose it reached";

  loader.UnloadSceneAnimation();
  EXPECT_TRUE(animator.Enabled());
  EXPECT_EQ(animator.Current()->name, "loadingEnd");
  // Just over the one-second track, so alpha rests on the last key and can be compared exactly.
  rt_.Run(1.1);
  EXPECT_EQ(image.Alpha(), 1);
}

TEST_F(StartUpTest, MenuCurtainLiftsAndSwitchesItselfOff) {
  rt_.Load(scenes::kMainMenu);
  engine::Object& curtain = rt_.Find("Curtain");
  EXPECT_EQ(curtain.GetComponent<engine::Animator>()->Current()->name, "loadingStart");
  rt_.Run(1);
  EXPECT_FALSE(curtain.GetComponent<engine::Animator>()->Enabled());
  EXPECT_EQ(curtain.GetComponent<engine::Image>()->Alpha(), 0);
}

TEST_F(StartUpTest, TimedSplashOpensItsSceneAfterFourSeconds) {
  Build({{{"name", "Timed"}, {"components", {{{"type", "splash"}, {"main_scene", "Order"}}}}}});
  rt_.Frame();
  const double start = rt_.Now();
  // One frame short of four seconds nothing is requested; two frames later there is exactly one
  // request, and its own time must match four seconds to a millionth.
  rt_.Run(4 - kFrame);
  EXPECT_TRUE(rt_.Events("load").empty());
  rt_.Run(2 * kFrame);
  ASSERT_EQ(rt_.Events("load").size(), 1u);
  EXPECT_EQ(rt_.Events("load")[0].fields["name"], "Order");
  EXPECT_NEAR(rt_.Events("load")[0].t - start, 4, 1e-6);
}

}  // namespace
}  // namespace game
