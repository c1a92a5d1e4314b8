/*
 * Builds small JSON scenes that place prefabs into a World, then checks either the objects that
 * come out or the exact problem texts of a failed build. The fixture gives a test its own
 * temporary asset folder and one ready prefab; further prefabs must be written there before the
 * scene that places them is built. Two small component types supply fields of different kinds, so
 * that overrides, reference paths and sprite names can all be exercised. Successful builds are
 * inspected through world paths, failed ones through the problem list, whose order counts as well
 * as its wording.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/assets/assets.h"
#include "platform/core/world.h"
#include "platform/scene/scene_loader.h"

namespace engine {
namespace {

// Something to point at.
class Mark : public Component {
 public:
  static void Reflect(TypeBuilder<Mark>& t) { t.Field("label", &Mark::label); }
  std::string label;
};

// A component with values a placing scene overrides, and a reference into its own prefab.
class Badge : public Component {
 public:
  // The names given here are the keys that prefabs and overrides use and that problems quote: the
  // key "cuont" is answered with a suggestion of "count".
  static void Reflect(TypeBuilder<Badge>& t) {
    t.Field("label", &Badge::label)
        .Field("count", &Badge::count)
        .Field("icon", &Badge::icon)
        .Field("mark", &Badge::mark)
        .Field("picture", &Badge::picture);
  }
  std::string label;
  // The shared prefab sets 1, so a 0 after a build would mean the prefab's value was lost.
  int count = 0;
  Ref<Object> icon;
  // Written in JSON as the path of an object, but resolved to the Mark on that object.
  Ref<Mark> mark;
  const Sprite* picture = nullptr;
};

// An asset folder of its own in the temporary folder, with the prefabs a test writes.
class PrefabTest : public ::testing::Test {
 protected:
  PrefabTest() {
    // The test's name is part of the path, so tests of this fixture do not share a folder even
    // when run in parallel processes.
    folder_ = std::filesystem::temp_directory_path() /
              ("cakeparty_prefabs_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an aborted earlier run may have left, since a stale prefab file could still be
    // found by name.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "prefabs");
    // Loaded while prefabs/ is still empty: the tests rely on prefab files written after this
    // point being found when a scene is built.
    assets_ = Assets::Load(folder_.string());
    assets_->AddSprite({"star", 108, 108, "<svg width=\"108\" height=\"108\"/>", "star.svg"});
    types_.Add<Mark>("Mark");
    types_.Add<Badge>("Badge");
    Prefab("Badge", R"({
      "name": "Badge",
      "//": "a badge with its icon; the icon path starts at the prefab's own root",
      "components": [{"type": "Badge", "label": "plain", "count": 1, "icon": "Badge/Icon"}],
      "children": [{"name": "Icon", "components": [{"type": "Mark", "label": "icon"}]}]
    })");
  }
  // Runs after a failed ASSERT too, since that only returns from the test body.
  ~PrefabTest() override { std::filesystem::remove_all(folder_); }

  // The temporary stream is closed at the end of the statement, so the text is on disk before a
  // following Build looks for it. Writing a name again replaces the earlier prefab.
  void Prefab(const std::string& name, const std::string& text) {
    std::ofstream(folder_ / "prefabs" / (name + ".json")) << text;
  }
  std::string PrefabFile(const std::string& name) const {
    return (folder_ / "prefabs" / (name + ".json")).string();
  }
  // "test.json" is only the label that problems carry for the scene; the scene text itself comes
  // from the argument. Malformed JSON throws in parse and does not become a problem in the result.
  SceneBuildResult Build(const std::string& json) {
    return BuildScene(world_, *assets_, nlohmann::json::parse(json), "test.json");
  }
  template <class T>
  T& Get(const std::string& path) {
    Object* object = world_.Find(path);
    EXPECT_NE(object, nullptr) << path;
    return *object->GetComponent<T>();
  }

  std::filesystem::path folder_;
  std::unique_ptr<Assets> assets_;
  TypeRegistry types_;
  // Must stay below types_, which it is constructed from. Being last, it is also destroyed first,
  // while the registry and the assets its components may point into still exist. The component
  // types are added only later, in the constructor body.
  World world_{types_};
};

TEST_F(PrefabTest, PlacedPrefabTakesTheInstancesNamePlacementAndOverrides) {
  SceneBuildResult result = Build(R"({"objects": [
    {"name": "Stage", "components": [{"type": "Mark", "label": "stage"}]},
    {"prefab": "Badge", "name": "Gold", "position": [1, 2], "scale": [2, 2],
     "overrides": {"Badge": {"label": "gold", "mark": "Stage"}, "Icon:Mark": {"label": "shiny"}}},
    {"prefab": "Badge"}
  ]})");
  ASSERT_TRUE(result.ok()) << ::testing::PrintToString(result.problems);
  Badge& gold = Get<Badge>("Gold");
  EXPECT_EQ(gold.label, "gold");
  EXPECT_EQ(gold.count, 1);  // not overridden: the prefab's value
  // The prefab's own path still reaches its icon after the instance was renamed; the
  // override's path starts at the scene's roots.
  EXPECT_EQ(gold.icon.get(), world_.Find("Gold/Icon"));
  EXPECT_EQ(gold.mark.get(), &Get<Mark>("Stage"));
  EXPECT_EQ(Get<Mark>("Gold/Icon").label, "shiny");
  // Two numbers leave z at its default: 0 for a position, and 1 for a scale in the next check.
  EXPECT_EQ(world_.Find("Gold")->transform().LocalPosition(), (Vec3{1, 2, 0}));
  EXPECT_EQ(world_.Find("Gold")->transform().LocalScale(), (Vec3{2, 2, 1}));
  // A second placement is a separate copy under the prefab's own name.
  EXPECT_EQ(Get<Badge>("Badge").label, "plain");
  EXPECT_EQ(Get<Mark>("Badge/Icon").label, "icon");
}

TEST_F(PrefabTest, InstanceAddsComponentsAndChildrenAndCanStartInactive) {
  SceneBuildResult result = Build(R"({"objects": [
    {"prefab": "Badge", "active": false,
     "components": [{"type": "Mark", "label": "extra"}],
     "children": [{"name": "Ribbon", "components": [{"type": "Mark"}]}]}
  ]})");
  ASSERT_TRUE(result.ok()) << ::testing::PrintToString(result.problems);
  Object* badge = world_.Find("Badge");
  EXPECT_FALSE(badge->ActiveSelf());
  // Finds the Mark added to the root; the one labelled "icon" sits on the child and is not
  // searched.
  EXPECT_EQ(badge->GetComponent<Mark>()->label, "extra");
  ASSERT_EQ(badge->ChildCount(), 2u);
  EXPECT_EQ(badge->Child(1)->Name(), "Ribbon");  // after the prefab's own child
}

// Count passes through three layers: 1 in Badge, 2 in Pair, 3 in the scene. Overrides merge field
// by field, so the scene's count leaves Pair's label "inner" in place, and Left, which nobody
// overrides, keeps 1.
TEST_F(PrefabTest, NestedPrefabsTakeTheOutermostOverride) {
  Prefab("Pair", R"({"name": "Pair", "children": [
    {"prefab": "Badge", "name": "Left"},
    {"prefab": "Badge", "name": "Right", "overrides": {"Badge": {"count": 2, "label": "inner"}}}
  ]})");
  SceneBuildResult result = Build(R"({"objects": [
    {"prefab": "Pair", "name": "Shelf", "overrides": {"Right:Badge": {"count": 3}}}
  ]})");
  ASSERT_TRUE(result.ok()) << ::testing::PrintToString(result.problems);
  EXPECT_EQ(Get<Badge>("Shelf/Left").count, 1);
  EXPECT_EQ(Get<Badge>("Shelf/Right").count, 3);
  EXPECT_EQ(Get<Badge>("Shelf/Right").label, "inner");
  // The path "Badge/Icon" is resolved inside this copy, although its root is now called Right and
  // lies below another prefab.
  EXPECT_EQ(Get<Badge>("Shelf/Right").icon.get(), world_.Find("Shelf/Right/Icon"));
}

TEST_F(PrefabTest, AStarInAnOverridePathStandsForEveryChildAtThatLevel) {
  Prefab("Row", R"({"name": "Row", "children": [{"name": "Items", "children": [
    {"prefab": "Badge", "name": "A"},
    {"prefab": "Badge", "name": "B", "overrides": {"Icon:Mark": {"label": "inner"}}},
    {"prefab": "Badge", "name": "C"}
  ]}]})");
  // The starred and the exact path both reach B's Badge with different fields, and both apply: B
  // gets the mark from one and the count 5 from the other.
  SceneBuildResult result = Build(R"({"objects": [
    {"name": "Stage", "components": [{"type": "Mark"}]},
    {"prefab": "Row", "overrides": {
      "Items/*/Icon:Mark": {"label": "every"},
      "Items/*:Badge": {"mark": "Stage"},
      "Items/B:Badge": {"count": 5}}}
  ]})");
  ASSERT_TRUE(result.ok()) << ::testing::PrintToString(result.problems);
  for (const char* item : {"A", "B", "C"}) {
    const std::string path = std::string("Row/Items/") + item;
    EXPECT_EQ(Get<Mark>(path + "/Icon").label, "every") << item;  // the outermost wins
    EXPECT_EQ(Get<Badge>(path).mark.get(), &Get<Mark>("Stage")) << item;
    EXPECT_EQ(Get<Badge>(path).count, std::string(item) == "B" ? 5 : 1) << item;
  }
}

TEST_F(PrefabTest, ProblemsNameThePrefabFileAndWhereItWasPlaced) {
  Prefab("Broken", R"({"name": "Broken", "components": [{"type": "Badge", "picture": "nope",
    "icon": "Broken/Missing"}]})");
  SceneBuildResult result = Build(R"({"objects": [
    {"name": "Canvas", "children": [{"prefab": "Broken", "name": "B"}]}]})");
  // The prefix names the prefab's file, then the place in the scene under the instance's name B,
  // then the object under the prefab's own name Broken.
  const std::string in = PrefabFile("Broken") + " (placed at test.json: Canvas/B): Broken: ";
  EXPECT_EQ(result.problems,
            (std::vector<std::string>{in + "Badge.icon: no object at path \"Broken/Missing\"",
                                      in + "Badge.picture: no sprite named \"nope\""}));
  // Canvas has no problem of its own, yet it is not left behind either: a failed build leaves no
  // roots.
  EXPECT_TRUE(world_.Roots().empty());
}

// Expansion stops at the first prefab that is already in the chain of open ones. For Ping that is
// Ping > Pong > Ping, so the problem is laid to Pong's file, which holds the repeating placement,
// and the "placed at" notes nest back to the scene.
TEST_F(PrefabTest, PrefabThatIncludesItselfIsReportedNotBuiltForever) {
  Prefab("Loop", R"({"name": "Loop", "children": [{"prefab": "Loop"}]})");
  Prefab("Ping", R"({"name": "Ping", "children": [{"prefab": "Pong"}]})");
  Prefab("Pong", R"({"name": "Pong", "children": [{"prefab": "Ping"}]})");
  SceneBuildResult result =
      Build(R"({"objects": [{"prefab": "Loop"}, {"prefab": "Ping", "name": "P"}]})");
  EXPECT_EQ(result.problems,
            (std::vector<std::string>{
                PrefabFile("Loop") + " (placed at test.json: Loop): Loop/Loop: prefab \"Loop\" "
                                     "includes itself (Loop > Loop)",
                PrefabFile("Pong") + " (placed at " + PrefabFile("Ping") +
                    " (placed at test.json: P): Ping/Pong): Pong/Ping: prefab \"Ping\" includes "
                    "itself (Ping > Pong > Ping)"}));
}

TEST_F(PrefabTest, BadPlacementsAreReported) {
  struct Case {
    const char* object;
    std::string problem;
  };
  // An instance without a usable name is identified by its index, as in "[0]". An override with an
  // empty body still has its target checked. The star also covers children the instance adds:
  // "*:Mark" suits Icon, but fails once a Ribbon without a Mark is added.
  const std::vector<Case> cases = {
      {R"({"prefab": "Nope"})", "test.json: Nope: no prefab named \"Nope\" (looked in " +
                                    (folder_ / "prefabs").string() + ")"},
      {R"({"prefab": "../secret"})",
       "test.json: ../secret: a prefab is named by its file name in prefabs/, without folders: "
       "\"../secret\""},
      {R"({"prefab": 3})", "test.json: [0]: prefab: expected the name of a prefab, got 3"},
      {R"({"prefab": "Badge", "rotaton": 1})",
       "test.json: Badge: unknown key \"rotaton\" (did you mean \"rotation\"?)"},
      {R"({"prefab": "Badge", "overrides": {"Ribbon:Mark": {}}})",
       "test.json: Badge: overrides \"Ribbon:Mark\": the prefab has no object \"Ribbon\" below "
       "its root"},
      {R"({"prefab": "Badge", "overrides": {"Mark": {"label": "x"}}})",
       "test.json: Badge: overrides \"Mark\": \"Badge\" has no Mark component to override"},
      {R"({"prefab": "Badge", "overrides": {"Badge": {"cuont": 2}}})",
       "test.json: Badge: Badge.cuont: unknown field (did you mean \"count\"?)"},
      {R"({"prefab": "Badge", "overrides": {"Icon:Mark": {"enabled": 3}}})",
       "test.json: Badge/Icon: Mark.enabled: expected true or false, got 3"},
      {R"({"prefab": "Badge", "overrides": {"*:Mark": {"label": 1}}})",
       "test.json: Badge/Icon: Mark.label: expected a string, got 1"},
      {R"({"prefab": "Badge", "overrides": {"*/Ribbon:Mark": {}}})",
       "test.json: Badge: overrides \"*/Ribbon:Mark\": the prefab has no object \"*/Ribbon\" "
       "below its root"},
      {R"({"prefab": "Badge", "children": [{"name": "Ribbon"}], "overrides": {"*:Mark": {}}})",
       "test.json: Badge: overrides \"*:Mark\": \"Ribbon\" has no Mark component to override"},
  };
  for (const Case& c : cases) {
    // A fresh world for each case keeps objects of one build from affecting the next.
    World world(types_);
    SceneBuildResult result = BuildScene(
        world, *assets_, nlohmann::json::parse(std::string(R"({"objects": [)") + c.object + "]}"),
        "test.json");
    // Compares the whole list, so a case also fails if its mistake brings a second, follow-up
    // problem.
    EXPECT_EQ(result.problems, std::vector<std::string>{c.problem}) << c.object;
  }
}

// Covers the scene, an object, a component, an instance, the overrides map and a single override.
// In the overrides map the value is a plain string, so the key has to be skipped before it is
// taken for a component path.
TEST_F(PrefabTest, CommentKeysAreSkippedEverywhere) {
  SceneBuildResult result = Build(R"({"//": "the scene", "objects": [
    {"name": "A", "//": "an object", "components": [{"type": "Mark", "//": "a component"}]},
    {"prefab": "Badge", "//": "an instance", "overrides": {"//": "why", "Badge": {"//": "x"}}}
  ]})");
  EXPECT_TRUE(result.ok()) << ::testing::PrintToString(result.problems);
}

}  // namespace
}  // namespace engine
