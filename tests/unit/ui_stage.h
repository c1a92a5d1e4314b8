/*
 * Builds a complete menu scene as JSON, writes it to a temporary folder and loads it, so a test
 * can reach its parts by path, such as Dialogues/A/Close. Open drives this: Scene assembles the
 * tree from the small node helpers, then the file is written, the scene list pointed at it and the
 * scene loaded. Components refer to one another by path strings, so renaming or moving a node
 * means changing the paths that name it. Place and ScaleOf look up loaded objects, so Open comes
 * first.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/flow/catalogue.h"
#include "platform/core/object.h"
#include "platform/scene/scene_list.h"
#include "platform/scene/scene_manager.h"
#include "tests/unit/game_stage_test.h"

namespace game::testing {

// A scene with the in-game menu as a player meets it: the menu button at the top left with
// the music and sound switches as its items, a row of buttons for the rest of the menu's
// operations, and four dialogs (A, B, the exit dialog and a grown-ups' gate before the rate
// link) under one root. The scene list holds it under its own name and under the two names
// the home and back buttons load, so every load brings a new copy of it, as the next scene's
// menu would be.
class UiStageTest : public GameStageTest {
 public:
  static constexpr const char* kScene = "UiFixture";
  static constexpr const char* kOnSprite = "button_play";
  static constexpr const char* kOffSprite = "button_back";

 protected:
  // Loads the fixture and runs its first frame; `scale_a` is dialog A's authored scale.
  void Open(float scale_a = 1) {
    // Tests with different names get different folders and do not overwrite each other's scene.
    // current_test_info() is null outside a test, so Open must be called while one runs.
    const std::string folder = ::testing::TempDir() + "cakeparty_ui_" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Load needs the file.
    std::ofstream(folder + "/UiFixture.json") << Scene(scale_a).dump(2);
    rt_.runtime().scenes().SetSceneList(
        {{kScene, "UiFixture.json", {}},
         {scenes::kMainMenu, "UiFixture.json", {scenes::kHomeAlias}},
         {scenes::kCakeSelection, "UiFixture.json", {scenes::kSelectionAlias}}},
        folder);
    rt_.Load(kScene);
    // A failed ASSERT returns from Open only; the calling test goes on unless it checks
    // HasFatalFailure itself.
    ASSERT_EQ(rt_.runtime().scenes().ActiveSceneName(), kScene) << Logs();
  }

  engine::Vec3 Place(const std::string& path) { return Obj(path).transform().Position(); }
  // x alone is enough, since Node writes the same factor for both axes.
  float ScaleOf(const std::string& path) { return Obj(path).transform().LocalScale().x; }

  std::string Logs() {
    std::string out;
    for (const auto& e : rt_.Events("log")) out += e.fields["line"].get<std::string>() + "\n";
    return out;
  }

 private:
  using json = nlohmann::json;

  // Components are passed as an array even when there is just one. Grouping nodes pass a scale of
  // 1, which leaves their children unscaled, in place of the 0.5 used for single buttons.
  static json Node(const std::string& name, std::vector<float> position, json components,
                   json children = json::array(), bool active = true, float scale = 0.5f) {
    json node = {{"name", name},
                 {"position", position},
                 {"scale", {scale, scale}},
                 {"components", components}};
    if (!children.empty()) node["children"] = children;
    if (!active) node["active"] = false;
    return node;
  }
  // A button bound to one operation of the menu, with an object argument if given.
  static json Press(const std::string& name, std::vector<float> position,
                    const std::string& operation, const std::string& dialogue = "",
                    const std::string& sprite = kOffSprite) {
    // An empty dialogue leaves arg_object out, so CLOSE_DIALOGUE is bound without an argument,
    // while OPEN_DIALOGUE carries a path such as Dialogues/A.
    json binding = {{"target", "Menu"}, {"operation", operation}};
    if (!dialogue.empty()) binding["arg_object"] = dialogue;
    return Node(
        name, position,
        {{{"type", "Image"}, {"sprite", sprite}}, {{"type", "Button"}, {"on_click", {binding}}}});
  }
  static json Source(const std::string& name, const std::string& clip, bool loop = false) {
    return Node(name, {0, 0}, {{{"type", "AudioSource"}, {"clip", clip}, {"loop", loop}}});
  }
  static json Fireworks(const std::string& name) {
    return Node(name, {0, 0},
                {{{"type", "ParticleEffect"},
                  {"play_on_start", false},
                  {"loop", true},
                  {"duration", 1},
                  {"rate", 10}}});
  }
  // The ten keys form one row: digit 0 lies at x = -3.3 and digit 9 at -3.3 + 6.3 = 3.0. Press
  // does not fit here, as it targets Menu and takes no numeric argument.
  static json Key(int digit) {
    return Node("Key" + std::to_string(digit), {-3.3f + 0.7f * digit, -1.2f},
                {{{"type", "Image"}, {"sprite", kOffSprite}},
                 {{"type", "Button"},
                  {"on_click",
                   {{{"target", "Dialogues/Gate"}, {"operation", "PressDigit"}, {"arg", digit}}}}}},
                json::array(), true, 0.3f);
  }

  // The rate link behind the gate, as the menu's links are.
  static json GatedRate() {
    // The click calls Open on this same object, whose GatedLink holds the RateGame binding, so the
    // click is not bound to RateGame directly. The target path relies on the node being placed
    // under Buttons.
    return Node("OpenGate", {-3, -2.8f},
                {{{"type", "Image"}, {"sprite", kOffSprite}},
                 {{"type", "Button"},
                  {"on_click", {{{"target", "Buttons/OpenGate"}, {"operation", "Open"}}}}},
                 {{"type", "GatedLink"},
                  {"gate", "Dialogues/Gate"},
                  {"link", {{"target", "Menu"}, {"operation", "RateGame"}}}}});
  }

  static json Scene(float scale_a) {
    json sounds = Node("SoundManager", {0, 0},
                       {{{"type", "SoundManager"},
                         {"list_click_sounds", {"SoundManager/Click"}},
                         {"all_stoppable_sounds", {"SoundManager/Hum"}},
                         {"fireworks", {"SoundManager/Fireworks1", "SoundManager/Fireworks2"}}}},
                       {Source("Click", "click_1"), Source("Hum", "oven_hum", true),
                        Fireworks("Fireworks1"), Fireworks("Fireworks2")},
                       true, 1);
    json items = Node("Items", {0, 0}, json::array(),
                      {Press("Music", {-8, 4.2f}, "Click_Music_ON_OFF", "", kOnSprite),
                       Press("Sound", {-8, 4.2f}, "Sound_ON_OFF", "", kOnSprite)},
                      true, 1);
    // Press has no active parameter, so the switches are turned off here by index, Music then
    // Sound.
    items["children"][0]["active"] = false;
    items["children"][1]["active"] = false;
    // Home is where the switches and the menu button start; Out0 and Out1 lie 1.7 and 3.4 units
    // below it, giving one place for each switch.
    json anchors =
        Node("Anchors", {0, 0}, json::array(),
             {Node("Home", {-8, 4.2f}, json::array()), Node("Out0", {-8, 2.5f}, json::array()),
              Node("Out1", {-8, 0.8f}, json::array())},
             true, 1);
    json menu = Node("Menu", {0, 0},
                     {{{"type", "UiManager"},
                       {"btns", {"Items/Music", "Items/Sound"}},
                       {"btn_positions", {"Anchors/Out0", "Anchors/Out1"}},
                       {"default_btn_pos", "Anchors/Home"},
                       {"music_btn", "Items/Music"},
                       {"sound_btn", "Items/Sound"},
                       {"music_on_sp", kOnSprite},
                       {"music_off_sp", kOffSprite},
                       {"sound_on_sp", kOnSprite},
                       {"sound_off_sp", kOffSprite},
                       {"dialogues", "Dialogues"},
                       {"exit_dialogue", "Dialogues/Exit"}}},
                     json::array(), true, 1);
    // Operation names are plain strings that the compiler does not check, so their spelling has to
    // stay as it is. Most operations sit in a row at y = -4.2, 1.5 apart, with the dialog openers
    // above them at y = -2.8.
    json buttons = Node(
        "Buttons", {0, 0}, json::array(),
        {Press("MenuButton", {-8, 4.2f}, "Oepn_Menu_Items"),
         Press("Home", {-6, -4.2f}, "Click_Home_Btn"),
         Press("Back", {-4.5f, -4.2f}, "Click_Back_Btn"), Press("Replay", {-3, -4.2f}, "ReplayBtn"),
         Press("Privacy", {-1.5f, -4.2f}, "ClickPrivacyPolicy"),
         Press("More", {0, -4.2f}, "ClickMoreGames"), Press("Rate", {1.5f, -4.2f}, "RateGame"),
         Press("Exit", {3, -4.2f}, "Open_Exit_Dialogue"),
         Press("Hush", {4.5f, -4.2f}, "TrunOffUnnecessarySounds"),
         Press("OpenA", {-6, -2.8f}, "OPEN_DIALOGUE", "Dialogues/A"),
         Press("OpenB", {-4.5f, -2.8f}, "OPEN_DIALOGUE", "Dialogues/B"), GatedRate()},
        true, 1);
    // Each dialog starts inactive, as does the root above it, so none shows after the load.
    auto dialogue = [](const std::string& name, json children, float scale = 1) {
      return Node(name, {0, 0}, {{{"type", "Image"}, {"sprite", "button_frame"}}}, children, false,
                  scale);
    };
    json gate_children = {Node("Question", {0, 1}, {{{"type", "Text"}, {"text", "?"}}}),
                          Node("Answer", {0, 0}, {{{"type", "Text"}, {"text", "?"}}}),
                          Press("Close", {3.5f, 1.5f}, "CLOSE_DIALOGUE")};
    // The keys have to be added before the dialogue call below, which copies the children into the
    // node.
    for (int digit = 0; digit < 10; ++digit) gate_children.push_back(Key(digit));
    json gate = dialogue("Gate", gate_children);
    gate["components"].push_back({{"type", "GrownUpsGate"},
                                  {"question", "Dialogues/Gate/Question"},
                                  {"answer", "Dialogues/Gate/Answer"},
                                  {"uiManager", "Menu"}});
    // With the root off the origin, a dialog's local and world positions differ, so a mix-up of
    // the two can show. Only A takes scale_a; the others keep 1.
    json root = Node("Dialogues", {2, 1.5f}, json::array(),
                     {dialogue("A", {Press("Close", {3.5f, 1.5f}, "CLOSE_DIALOGUE")}, scale_a),
                      dialogue("B", {Press("Close", {3.5f, 1.5f}, "CLOSE_DIALOGUE")}),
                      dialogue("Exit", {Press("Close", {3.5f, 1.5f}, "CLOSE_DIALOGUE"),
                                        Press("Quit", {-3.5f, 1.5f}, "ExitGame")}),
                      gate},
                     false, 1);
    // The items lie behind the menu button, so a press on it while they gather is its own.
    return {{"objects", {sounds, menu, anchors, items, buttons, root}}};
  }
};

}  // namespace game::testing
