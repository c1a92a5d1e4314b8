/*
 * Takes the game's scene files, breaks one thing in memory and checks that building the scene
 * reports exactly that. ReadScene parses the file anew for each case, ObjectAt and ComponentOf
 * find the part to edit, and Check builds the edited JSON and returns the problem lines. Both
 * finders return references into the caller's JSON, so an edit through them changes what Check
 * sees, while the files on disk stay as they are. The expected lists are compared whole, so an
 * unrelated problem in a scene fails these tests too.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/scene/scene_loader.h"
#include "tests/unit/game_scene_runtime.h"

namespace game {
namespace {

using nlohmann::json;

json ReadScene(const std::string& scene) {
  std::ifstream in(std::string(CAKEPARTY_ASSETS_DIR) + "/scenes/" + scene + ".json");
  return json::parse(in);
}

// The scene file's object at a path of names ("Egg/Cracked"), or a placed prefab by its name.
json& ObjectAt(json& scene, const std::string& path) {
  // Walks one name per round. For "Egg/Cracked", start 0 and end 3 give "Egg", start 4 and end 11
  // give "Cracked"; start is then 12, past the length, and the loop ends.
  json* list = &scene["objects"];
  json* found = nullptr;
  std::size_t start = 0;
  while (start <= path.size()) {
    // find gives npos for the last name, and min turns that into the path's end.
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string name = path.substr(start, end - start);
    found = nullptr;
    for (json& object : *list) {
      // A name wins over the prefab key, which is only the fallback. The loop does not stop at a
      // match, so among equal names the last is taken.
      if (object.value("name", object.value("prefab", "")) == name) found = &object;
    }
    if (!found) throw std::runtime_error("no object " + path);
    start = end + 1;
    // Steps down only while a name is left. An object without children gets a null here, which
    // iterates as empty, so the next round throws "no object".
    if (start <= path.size()) list = &(*found)["children"];
  }
  return *found;
}

json& ComponentOf(json& object, const std::string& type) {
  for (json& component : object["components"]) {
    if (component["type"] == type) return component;
  }
  throw std::runtime_error("no component " + type);
}

std::vector<std::string> Check(const json& scene, const std::string& label) {
  // Supplies the component types and the assets. The scene itself is built into a separate scratch
  // world, so it does not mix with the runtime's own.
  testing::GameSceneRuntime rt;
  engine::World scratch(rt.world().types());
  return engine::BuildScene(scratch, rt.world().assets(), scene, label, false).problems;
}

// An edit of a real scene that takes away something a component's code relies on, and the
// problem line the checker then gives.
struct Case {
  std::string scene;
  std::string object;     // the edited object's path
  std::string component;  // its component (or, on a placed prefab, the override's key)
  std::string field;
  json value;  // null: the field is taken out
  std::string problem;
};

TEST(GameSceneRulesTest, WhatTheCodeRelyOnIsReportedWhenTakenAway) {
  const json none = nullptr;
  // An edit removes a reference, shortens a list or points a field at an unsuitable object. With
  // butterHolder set to "Egg", child 0 is "Egg/Cracked", which has no BoxCollider; with
  // list_enter_sounds cut to one item, index 1 is missing.
  const std::vector<Case> cases = {
      // The sound manager's sources and lists that components play without looking.
      {"IngredientsMixing", "SoundManager", "SoundManager", "pour_2Sound", none,
       "Mix: Flour: FlourDrag: uses SoundManager.pour_2Sound of \"SoundManager\", and it "
       "is not set"},
      {"IngredientsMixing", "SoundManager", "SoundManager", "pour_1Sound", none,
       "Mix: Milk: MilkDrag: uses SoundManager.pour_1Sound of \"SoundManager\", and it is "
       "not set"},
      {"IngredientsMixing", "SoundManager", "SoundManager", "pour_3Sound", none,
       "Mix: Salt/BakingPowder: BakingPowderDrag: uses SoundManager.pour_3Sound of "
       "\"SoundManager\", and it is not set"},
      {"IngredientsMixing", "SoundManager", "SoundManager", "beaterSound", none,
       "Mix: Director: IngredientsMixing: uses SoundManager.beaterSound of \"SoundManager\", and "
       "it is not set"},
      {"IngredientsMixing", "SoundManager", "SoundManager", "bgsound2", none,
       "Mix: Director: IngredientsMixing: uses SoundManager.bgsound2 of \"SoundManager\", and it "
       "is not set"},
      {"CakeBaking", "SoundManager", "SoundManager", "ovenHeatingsound", none,
       "Mix: Director: CakeBaking: uses SoundManager.ovenHeatingsound of \"SoundManager\", and it "
       "is not set"},
      {"CakeBaking", "SoundManager", "SoundManager", "ovenENDsound", none,
       "Mix: Director: CakeBaking: uses SoundManager.ovenENDsound of \"SoundManager\", and it is "
       "not set"},
      {"CakeDecoration", "SoundManager", "SoundManager", "victorySound", none,
       "Mix: Director: Decoration: uses SoundManager.victorySound of \"SoundManager\", and it is "
       "not set"},
      {"CakeDecoration", "SoundManager", "SoundManager", "list_enter_sounds",
       json::array({"SoundManager/JudgeEnter"}),
       "Mix: Director: Decoration: uses SoundManager.list_enter_sounds[1] of \"SoundManager\", "
       "and it holds 1 item"},
      {"Order", "SoundManager", "SoundManager", "phoneRingSound", none,
       "Mix: Order: Order: uses SoundManager.phoneRingSound of \"SoundManager\", and it is not "
       "set"},
      {"Order", "SoundManager", "SoundManager", "writingSound", none,
       "Mix: Order: Order: uses SoundManager.writingSound of \"SoundManager\", and it is not set"},
      {"MainMenu", "SoundManager", "SoundManager", "bgSound1", none,
       "Mix: MainMenu: MainMenu: uses SoundManager.bgSound1 of \"SoundManager\", and it is not "
       "set"},
      {"CakeSelection", "SoundManager", "SoundManager", "bgSound1", none,
       "Mix: CakeSelection: CakeSelection: uses SoundManager.bgSound1 of \"SoundManager\", and it "
       "is not set"},
      {"CakeBaking", "SoundManager", "SoundManager", "fireworks", json::array({nullptr}),
       std::string(CAKEPARTY_ASSETS_DIR) +
           "/prefabs/GameMenu.json (placed at Mix: GameMenu): GameMenu: UiManager: uses "
           "SoundManager.fireworks of \"SoundManager\", and it is not set (item 0)"},
      // Children the code reaches by index, and the components it uses on them.
      {"IngredientsMixing", "Director", "IngredientsMixing", "butterHolder", "Egg",
       "Mix: Director: IngredientsMixing.butterHolder: \"Egg/Cracked\" (child 0 of \"Egg\") "
       "needs a BoxCollider, and has none"},
      {"IngredientsMixing", "Director", "IngredientsMixing", "fruitLayer", "Director",
       "Mix: Director: IngredientsMixing.fruitLayer: \"Director\" needs an Image, and has none"},
      {"CakeBaking", "Director", "CakeBaking", "creamProgBar", "Director",
       "Mix: Director: CakeBaking.creamProgBar: \"Director\" has no child 0 (it has 0), and the "
       "component uses it"},
  };
  for (const Case& c : cases) {
    json scene = ReadScene(c.scene);
    json& object = ObjectAt(scene, c.object);
    if (object.contains("prefab")) {
      // A placed prefab has its fields in the prefab's own file, so the edit is made as an
      // override. A null is stored there as a value, since erasing the key would leave the
      // prefab's own setting in force.
      object["overrides"][c.component][c.field] = c.value;
    } else if (c.value.is_null()) {
      ComponentOf(object, c.component).erase(c.field);
    } else {
      ComponentOf(object, c.component)[c.field] = c.value;
    }
    const std::vector<std::string> problems = Check(scene, "Mix");
    EXPECT_EQ(problems, std::vector<std::string>{c.problem}) << c.scene << " " << c.field;
  }
}

// A button bound to an operation that indexes a list, with an argument past the list.
TEST(GameSceneRulesTest, ABoundArgumentPastTheListItIndexesIsReported) {
  struct Bound {
    std::string scene;
    std::string target;
    std::string operation;
    int arg;
    std::string problem;
  };
  // The arguments fall on both sides of the valid range: 7 with 5 items, -1 below the first, and 6
  // with 6 items, where the last valid index is 5.
  const std::vector<Bound> cases = {
      {"CakeDecoration", "Director", "ApplyEyes", 7,
       "ApplyEyes(7): Decoration.eyesSprites has no item 7 (it holds 5) on \"Director\""},
      {"CakeDecoration", "Director", "SelectGrid", -1,
       "SelectGrid(-1): Decoration.gridsList has no item -1 (it holds 7) on \"Director\""},
      {"CakeSelection", "CakeSelection", "SelectCake", 6,
       "SelectCake(6): CakeSelection.cakeButtons has no item 6 (it holds 6) on \"CakeSelection\""},
  };
  for (const Bound& c : cases) {
    json scene = ReadScene(c.scene);
    // A new button at the top level leaves the scene's own bindings alone and gives the problem a
    // known place, "Mix: Extra". It is not clicked: the check is made while the scene is built.
    scene["objects"].push_back(
        {{"name", "Extra"},
         {"components",
          {{{"type", "Button"},
            {"on_click", {{{"target", c.target}, {"operation", c.operation}, {"arg", c.arg}}}}}}}});
    EXPECT_EQ(Check(scene, "Mix"),
              std::vector<std::string>{"Mix: Extra: Button.on_click: " + c.problem})
        << c.operation;
  }
}

// The egg's content is child 2 of the cracked egg: drawn after the shells, and the one that
// falls into the bowl. Moving it before them in the file would send a shell into the bowl.
TEST(GameSceneRulesTest, TheYolkMovedBeforeTheShellsIsReported) {
  json scene = ReadScene("IngredientsMixing");
  json& children = ObjectAt(scene, "Egg/Cracked")["children"];
  // The edit below assumes this order, so a scene file that no longer has it ends the test here.
  ASSERT_EQ(children[2]["name"], "Yolk");
  // A copy, because erase(2) destroys the element. Putting it in front moves the old children 0
  // and 1 to 1 and 2, which is why the problem names ShellRight as child 2.
  json yolk = children[2];
  children.erase(2);
  children.insert(children.begin(), yolk);
  EXPECT_EQ(Check(scene, "Mix"),
            std::vector<std::string>{
                "Mix: Director: IngredientsMixing.egg: \"Egg/Cracked/ShellRight\" (child 2 of "
                "\"Egg/Cracked\") is where the component expects \"Yolk\" (the children's order "
                "matters)"});
}

}  // namespace
}  // namespace game
