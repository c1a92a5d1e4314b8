/*
 * Covers the main menu from its music and Play button to the links that leave the game, and the
 * settings functions that build those links' addresses. Some tests tap through the game's own menu
 * scene, where a link has to pass the grown-ups' question; others build a tiny scene from JSON to
 * check which authored addresses are kept or refused. The settings tests call the address
 * functions directly and compare the privacy pages on disk across languages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/flow/catalogue.h"
#include "game/flow/main_menu.h"
#include "game/flow/settings.h"
#include "game/ui/grown_ups_gate.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_manager.h"
#include "platform/text/catalogue.h"
#include "tests/unit/game_scene_runtime.h"

namespace game {
namespace {

using nlohmann::json;
using testing::GameSceneRuntime;

TEST(MainMenuTest, MenuStartsTheMenuMusic) {
  GameSceneRuntime rt;
  rt.Load(scenes::kMainMenu);
  ASSERT_FALSE(rt.Sounds().empty());
  EXPECT_EQ(rt.Sounds()[0], "MenuMusic");
  EXPECT_TRUE(rt.audio().Playing("tune_menu").at(0).loop);
}

TEST(MainMenuTest, PlayClicksThenLoadsTheOrder) {
  GameSceneRuntime rt;
  rt.Load(scenes::kMainMenu);
  rt.ClearEvents();
  rt.Tap("#ClickOnPlay");
  // Exactly two events are allowed, so a tap that loaded twice or logged anything else would fail
  // here.
  ASSERT_EQ(rt.Events().size(), 2u);
  EXPECT_EQ(rt.Events()[0].name(), "sound");
  EXPECT_EQ(rt.Events()[1].name(), "load");
  EXPECT_EQ(rt.Events()[1].fields["name"], scenes::kOrder);
}

// The links leave the game, so a child meets the grown-ups' question first; only its right
// answer clicks and opens the address.
TEST(MainMenuTest, EachLinkOpensItsAddressOnlyAfterTheGrownUpsAnswer) {
  struct Case {
    const char* button;
    std::string address;
  } cases[] = {
      {"MoreGamesButton", settings::kMoreGamesAddress},
      {"PrivacyButton", settings::PrivacyPolicyAddress(CAKEPARTY_ASSETS_DIR)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // A new runtime for each link, so that the gate answered for one is not already open for the
    // next.
    GameSceneRuntime rt;
    rt.Load(scenes::kMainMenu);
    rt.Tap(c.button);
    rt.Run(1);
    const auto& gate = rt.Get<GrownUpsGate>("GrownUpsGate");
    ASSERT_TRUE(gate.object().ActiveInHierarchy());
    EXPECT_TRUE(rt.Events("url").empty());

    // The answer is typed as two digits, tens first: 42 would tap Key4 and then Key2. A one-digit
    // answer would need Key0 first.
    rt.Tap("GrownUpsGate/Key" + std::to_string(gate.RightAnswer() / 10));
    // Drops the events of the first key, so that the list below holds just what the last digit
    // sets off.
    rt.ClearEvents();
    rt.Tap("GrownUpsGate/Key" + std::to_string(gate.RightAnswer() % 10));
    std::vector<std::string> names;
    for (const auto& e : rt.Events()) names.push_back(e.name());
    EXPECT_EQ(names, (std::vector<std::string>{"sound", "sound", "url"}))
        << "the key's click, the link's click, the address";
    ASSERT_EQ(rt.Events("url").size(), 1u);
    EXPECT_EQ(rt.Events("url")[0].fields["address"], c.address);
  }
}

// A sound manager with the music the menu plays as it starts.
json MenuSounds() {
  // In nlohmann's brace lists, a list made up of pairs that start with a string becomes an object,
  // and other lists become arrays. The extra braces round a single component or child therefore
  // make the one-element array that the scene format needs.
  return {{"name", "SoundManager"},
          {"components", {{{"type", "SoundManager"}, {"bgSound1", "SoundManager/Music"}}}},
          {"children", {{{"name", "Music"}, {"components", {{{"type", "AudioSource"}}}}}}}};
}

TEST(MainMenuTest, AddressesAuthoredInASceneAreKept) {
  GameSceneRuntime rt;
  json menu = {{"name", "Menu"},
               {"components",
                {{{"type", "MainMenu"},
                  {"moreGames", "https://example.org/more"},
                  {"PP_Link", "https://example.org/privacy"}}}}};
  json sounds = MenuSounds();
  ASSERT_TRUE(engine::BuildScene(rt.world(), rt.world().assets(), json{{"objects", {menu, sounds}}},
                                 "fixture")
                  .ok());
  MainMenu& main_menu = *rt.world().Find("Menu")->GetComponent<MainMenu>();
  // The methods are called directly because this scene has neither buttons nor a gate; each call
  // must open its address at once.
  main_menu.ClickMoreGames();
  main_menu.ClickPrivacyPolicy();
  auto urls = rt.Events("url");
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_EQ(urls[0].fields["address"], "https://example.org/more");
  EXPECT_EQ(urls[1].fields["address"], "https://example.org/privacy");
}

TEST(MainMenuTest, ASceneWithAnAddressTheGameWouldNotOpenIsRefused) {
  // Both fields keep the same rule. The last case is the game's own privacy page: the game opens
  // that file: address itself, yet a scene may not author it and leaves the field empty instead.
  struct Case {
    std::string address;
    bool ok;
  } cases[] = {
      {"", true},
      {"https://example.org/more", true},
      {"-x", false},
      {"javascript:alert(1)", false},
      {"http://example.org/", false},
      {settings::PrivacyPolicyAddress(CAKEPARTY_ASSETS_DIR), false},
  };
  for (const Case& c : cases) {
    for (const char* field : {"moreGames", "PP_Link"}) {
      GameSceneRuntime rt;
      json menu = {{"name", "Menu"}, {"components", {{{"type", "MainMenu"}, {field, c.address}}}}};
      json sounds = MenuSounds();
      engine::SceneBuildResult result = engine::BuildScene(
          rt.world(), rt.world().assets(), json{{"objects", {menu, sounds}}}, "Menu.json");
      if (c.ok) {
        EXPECT_TRUE(result.ok()) << field << " " << c.address;
        continue;
      }
      // The whole list is compared, so the bad address must be the only problem. dump() adds the
      // JSON quotes, so -x is reported as "-x".
      EXPECT_EQ(result.problems,
                std::vector<std::string>{"Menu.json: Menu: MainMenu." + std::string(field) + ": " +
                                         json(c.address).dump() +
                                         " is not an address the game opens (an https: address, "
                                         "or empty for the game's own)"});
    }
  }
}

TEST(MainMenuTest, AnAddressLongerThanTheGameOpensIsRefusedInAShortLine) {
  GameSceneRuntime rt;
  json menu = {
      {"name", "Menu"},
      {"components",
       {{{"type", "MainMenu"}, {"moreGames", "https://example.org/" + std::string(200000, 'a')}}}}};
  json sounds = MenuSounds();
  engine::SceneBuildResult result = engine::BuildScene(
      rt.world(), rt.world().assets(), json{{"objects", {menu, sounds}}}, "Menu.json");
  // The prefix has 20 characters, hence 20 + 200000 = 200020. The line gives the length in place
  // of the address, which keeps it short.
  EXPECT_EQ(result.problems,
            std::vector<std::string>{"Menu.json: Menu: MainMenu.moreGames: an address of 200020 "
                                     "characters; the game opens none longer than 2048"});
}

TEST(SettingsTest, PrivacyPageIsAnAbsoluteFileAddressOfTheInstalledCopy) {
  // The cases cover a plain folder, a trailing slash with a space that becomes %20, a ".." that is
  // resolved away, and a relative folder completed from the working directory.
  struct Case {
    std::string folder;
    std::string address;
  } cases[] = {
      {"/opt/cakeparty/assets", "file:///opt/cakeparty/assets/privacy/index.html"},
      {"/opt/Cake Party/assets/", "file:///opt/Cake%20Party/assets/privacy/index.html"},
      {"/opt/cakeparty/bin/../assets", "file:///opt/cakeparty/assets/privacy/index.html"},
      {"assets",
       "file://" + std::filesystem::current_path().generic_string() + "/assets/privacy/index.html"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(settings::PrivacyPolicyAddress(c.folder), c.address) << c.folder;
  }
}

// The paths and commands a page names in <code>, which stay the same in every language.
std::set<std::string> CodeSpans(const std::filesystem::path& page) {
  std::ifstream in(page);
  std::ostringstream html;
  html << in.rdbuf();
  // Kept in a named string because the regex iterators point into it for the whole loop.
  const std::string text = html.str();
  const std::regex code("<code>([^<]*)</code>");
  // A set ignores order and repeats, so a translation may move its sentences round and still
  // match. A page that can't be read gives an empty set.
  std::set<std::string> spans;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), code); it != std::sregex_iterator();
       ++it) {
    spans.insert((*it)[1].str());
  }
  return spans;
}

TEST(SettingsTest, EveryLanguageOpensItsOwnPrivacyPageNamingTheSameFiles) {
  const std::filesystem::path folder = std::filesystem::path(CAKEPARTY_ASSETS_DIR) / "privacy";
  const std::set<std::string> english = CodeSpans(folder / "index.html");
  // Makes sure the English set holds something real; otherwise pages without any code spans would
  // all match each other.
  ASSERT_TRUE(english.count("~/.local/share/cakeparty/cakeparty/prefs.sqlite"));
  for (const std::string& language :
       engine::CatalogueLanguages(std::string(CAKEPARTY_ASSETS_DIR) + "/locale")) {
    const std::string name =
        language == engine::Catalogue::kEnglish ? "index.html" : "index." + language + ".html";
    const std::string address = settings::PrivacyPolicyAddress(CAKEPARTY_ASSETS_DIR, language);
    EXPECT_EQ(address.substr(address.rfind('/') + 1), name) << language;
    // Checked before the spans are compared, so that a missing page is reported as missing and not
    // as an empty set.
    ASSERT_TRUE(std::filesystem::is_regular_file(folder / name)) << name;
    EXPECT_EQ(CodeSpans(folder / name), english) << name;
  }
  // A language without a page of its own falls back to the English one.
  const std::string fallback = settings::PrivacyPolicyAddress(CAKEPARTY_ASSETS_DIR, "sv");
  EXPECT_EQ(fallback.substr(fallback.rfind('/') + 1), "index.html") << "no Swedish page";
}

TEST(SettingsTest, StoreDetailsPageEndsInTheApplicationId) {
  EXPECT_EQ(settings::StoreDetailsAddress("org.cakeparty.game"),
            "https://play.google.com/store/apps/details?id=org.cakeparty.game");
}

}  // namespace
}  // namespace game
