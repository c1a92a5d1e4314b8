/*
 * Builds small scenes from JSON against component types that declare rules in Reflect, and
 * compares the problems the loader returns with exact texts. The fixture holds the type registry
 * and one sprite, while each build gets a World of its own. Some rules concern the fields of one
 * component, others what its object or scene must also contain. A last kind ties a list to a named
 * count that another scene defines. That kind is checked after building, by passing each result's
 * counts to CheckCounts with one shared table, the defining scene first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/assets.h"
#include "platform/core/world.h"
#include "platform/scene/scene_loader.h"

namespace engine {
namespace {

// The service some components need in their scene.
class Service : public Component {
 public:
  static void Reflect(TypeBuilder<Service>&) {}
};

// A director with what the game's directors rely on: a reference it uses unchecked, buttons
// and pictures indexed in step, and a per-cake list that needs an entry for every cake.
class Director : public Component {
 public:
  // A rule applies to the field named just before it, so the order of the chain carries meaning:
  // DefinesCount("cakes") publishes the length of buttons, and MinItems(4) binds pictures. The
  // pictures rule is a lower bound, so 4 pictures go with 0 buttons, while labels must match the
  // number of buttons exactly.
  static void Reflect(TypeBuilder<Director>& t) {
    t.Field("bar", &Director::bar)
        .Required()
        .Field("buttons", &Director::buttons)
        .Required()
        .DefinesCount("cakes")
        .Field("pictures", &Director::pictures)
        .AtLeastAsLongAs("buttons")
        .MinItems(4)
        .Field("labels", &Director::labels)
        .AsLongAs("buttons")
        .NeedsInScene<Service>();
  }
  Ref<Object> bar;
  std::vector<Ref<Object>> buttons;
  std::vector<const Sprite*> pictures;
  std::vector<std::string> labels;
};

// A kitchen's list that has one entry per cake of the selection, in another scene.
class Kitchen : public Component {
 public:
  static void Reflect(TypeBuilder<Kitchen>& t) {
    // The minimum of 4 is checked when the scene is built. The "cakes" bound has to wait for a
    // scene that defines the count: 5 fruits pass the first and fall short of 6 cakes.
    t.Field("fruits", &Kitchen::fruits).MinItems(4).AtLeastCount("cakes");
  }
  std::vector<const Sprite*> fruits;
};

class SceneRulesTest : public ::testing::Test {
 protected:
  SceneRulesTest() {
    types_.Add<Service>("Service");
    types_.Add<Director>("Director");
    types_.Add<Kitchen>("Kitchen");
    // Every picture list in the tests names this one sprite, so the lists differ only in length.
    assets_.AddSprite({"p", 108, 108, "<svg width=\"108\" height=\"108\"/>", "p.svg"});
  }
  // Puts one component's JSON into a scene that is otherwise fixed: A and B are there to be
  // referred to, and S carries the Service a Director needs. A reported problem can then come only
  // from the director's own fields. The World ends with the call, so callers look at the problem
  // texts and not at objects.
  SceneBuildResult Build(const std::string& director) {
    World world(types_);
    return BuildScene(world, assets_,
                      nlohmann::json::parse(R"({"objects": [
                        {"name": "A"}, {"name": "B"}, {"name": "S", "components": [{"type": "Service"}]},
                        {"name": "D", "components": [)" +
                                            director + "]}]}"),
                      "test.json");
  }

  TypeRegistry types_;
  Assets assets_;
};

TEST_F(SceneRulesTest, BrokenRulesAreReportedWithFileObjectAndField) {
  // Satisfies the list rules for two buttons: 4 pictures meet the minimum and 2 labels match the
  // buttons. The cases that use it therefore test only bar and buttons.
  const std::string good_tail = R"("pictures": ["p", "p", "p", "p"], "labels": ["a", "b"])";
  struct Case {
    std::string director;
    std::vector<std::string> problems;
  };
  const std::string at = "test.json: D: Director.";
  // In the case with 5 buttons, 4 pictures meet the minimum but not the button count, so one
  // problem is due. In the last case 3 pictures would do for 2 buttons and fail only the minimum.
  const std::vector<Case> cases = {
      {R"({"type": "Director", "bar": "A", "buttons": ["A", "B"], )" + good_tail + "}", {}},
      {R"({"type": "Director", "buttons": ["A", "B"], )" + good_tail + "}",
       {at + "bar: required, but not set (the component uses it)"}},
      {R"({"type": "Director", "bar": null, "buttons": ["A", null], )" + good_tail + "}",
       {at + "bar: required, but not set (the component uses it)",
        at + "buttons: item 1 is required, but not set"}},
      // An unresolved path is its own problem, not a second one about the rule.
      {R"({"type": "Director", "bar": "Nowhere", "buttons": ["A", "B"], )" + good_tail + "}",
       {at + "bar: no object at path \"Nowhere\""}},
      {R"({"type": "Director", "bar": "A", "buttons": ["A", "B", "A", "B", "A"],
           "pictures": ["p", "p", "p", "p"], "labels": ["a", "b", "c", "d", "e"]})",
       {at + "pictures: holds 4 items, needs one for each of the 5 items of buttons"}},
      {R"({"type": "Director", "bar": "A", "buttons": ["A", "B"], "pictures": ["p", "p", "p"],
           "labels": ["a"]})",
       {at + "pictures: holds 3 items, needs at least 4",
        at + "labels: holds 1 item, needs exactly as many as buttons (2)"}},
  };
  for (const Case& c : cases) {
    // Compares whole lists, so an extra, missing or reordered problem fails too.
    EXPECT_EQ(Build(c.director).problems, c.problems) << c.director;
  }
}

TEST_F(SceneRulesTest, ComponentWithoutTheServiceItNeedsIsReported) {
  World world(types_);
  // The director's fields break no rule here: bar names its own object, and the absent labels are
  // as many as the empty buttons. Only the missing Service is left to report.
  SceneBuildResult result = BuildScene(world, assets_, nlohmann::json::parse(R"({"objects": [
    {"name": "D", "components": [{"type": "Director", "bar": "D", "buttons": [],
                                  "pictures": ["p", "p", "p", "p"]}]}]})"),
                                       "test.json");
  EXPECT_EQ(result.problems, std::vector<std::string>{
                                 "test.json: D: Director: needs a Service in the scene, and the "
                                 "scene has none"});
}

// Moves its own object by its own collider.
class Carried : public Component {
 public:
  // Stricter than NeedsInScene: a Service on another object does not count. In the test below S
  // has one, yet Egg is still reported, while Milk passes with its own.
  static void Reflect(TypeBuilder<Carried>& t) { t.NeedsOnObject<Service>(); }
};

TEST_F(SceneRulesTest, ComponentWithoutTheComponentItNeedsOnItsObjectIsReported) {
  types_.Add<Carried>("Carried");
  World world(types_);
  SceneBuildResult result = BuildScene(world, assets_, nlohmann::json::parse(R"({"objects": [
    {"name": "S", "components": [{"type": "Service"}]},
    {"name": "Egg", "components": [{"type": "Carried"}]},
    {"name": "Milk", "components": [{"type": "Service"}, {"type": "Carried"}]}]})"),
                                       "test.json");
  EXPECT_EQ(result.problems,
            std::vector<std::string>{"test.json: Egg: Carried: needs a Service on its object, and "
                                     "\"Egg\" has none"});
}

TEST_F(SceneRulesTest, ListsNeedAnEntryForEachOfACountAnotherSceneDefines) {
  World world(types_);
  SceneBuildResult selection = BuildScene(world, assets_, nlohmann::json::parse(R"({"objects": [
    {"name": "S", "components": [{"type": "Service"}]},
    {"name": "D", "components": [{"type": "Director", "bar": "D",
      "buttons": ["S", "S", "S", "S", "S", "S"], "pictures": ["p", "p", "p", "p", "p", "p"],
      "labels": ["", "", "", "", "", ""]}]}]})"),
                                          "Selection.json", false);
  ASSERT_TRUE(selection.ok()) << ::testing::PrintToString(selection.problems);
  World kitchen_world(types_);
  SceneBuildResult kitchen =
      BuildScene(kitchen_world, assets_, nlohmann::json::parse(R"({"objects": [
    {"name": "K", "components": [{"type": "Kitchen", "fruits": ["p", "p", "p", "p", "p"]}]}]})"),
                 "Kitchen.json", false);
  // Five fruits meet the kitchen's own minimum. The unmet count is no build problem; it travels in
  // the result's counts.
  ASSERT_TRUE(kitchen.ok()) << ::testing::PrintToString(kitchen.problems);

  // Alone, the kitchen cannot know how many cakes there are.
  CountTable none;
  EXPECT_TRUE(CheckCounts(kitchen.counts, none).empty());
  CountTable table;
  // Has to come before the kitchen's check, because this call enters the selection's 6 buttons
  // into the table as "cakes".
  EXPECT_TRUE(CheckCounts(selection.counts, table).empty());
  EXPECT_EQ(CheckCounts(kitchen.counts, table),
            std::vector<std::string>{"Kitchen.json: K: Kitchen.fruits: holds 5 items, needs one "
                                     "for each of the 6 cakes (Selection.json: D: "
                                     "Director.buttons)"});
}

}  // namespace
}  // namespace engine
