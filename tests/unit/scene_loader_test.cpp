/*
 * Tests turning scene JSON into objects, components and field values in a World, from parsed JSON
 * through BuildScene and from files through BuildSceneFile and CheckSceneFile. The fixture
 * registers small component types and two assets; Build feeds a scene through them, and Probe
 * records lifecycle calls in g_lifecycle. Good scenes are checked by walking the tree. Bad ones
 * must give exact problem texts, leave the world empty and run no lifecycle calls. The last test
 * builds the example in the format document with the shipped assets.
 */
#include "platform/scene/scene_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/assets/assets.h"
#include "platform/assets/json_file.h"
#include "platform/core/operation_binding.h"
#include "platform/core/world.h"
#include "platform/runtime/runtime.h"

namespace engine {
namespace {

// A global, because the loader creates the components itself and a test has no chance to hand them
// a log. The fixture's constructor empties it for each test.
std::vector<std::string> g_lifecycle;

// What other fields point at: an object with an operation or two.
class Target : public Component {
 public:
  // pings is left out, so a scene cannot set it. The problem text "(Target has: label)" lists the
  // fields registered here and changes with them.
  static void Reflect(TypeBuilder<Target>& t) {
    t.Field("label", &Target::label)
        .Operation("Ping", &Target::Ping)
        .Operation("PingBy", &Target::PingBy);
  }
  std::string label;
  int pings = 0;
  void Ping() { ++pings; }
  void PingBy(int n) { pings += n; }
};

// A field of every kind a scene file can set.
class Gadget : public Component {
 public:
  // The strings are the keys a scene file uses, and near misses in the problem cases, such as
  // "cuont" for "count", are measured against them.
  static void Reflect(TypeBuilder<Gadget>& t) {
    t.Field("count", &Gadget::count)
        .Field("speed", &Gadget::speed)
        .Field("label", &Gadget::label)
        .Field("flag", &Gadget::flag)
        .Field("offset", &Gadget::offset)
        .Field("tint", &Gadget::tint)
        .Field("buddy", &Gadget::buddy)
        .Field("target", &Gadget::target)
        .Field("picture", &Gadget::picture)
        .Field("jingle", &Gadget::jingle)
        .Field("steps", &Gadget::steps)
        .Field("stops", &Gadget::stops)
        .Field("on_done", &Gadget::on_done);
  }
  int count = 0;
  float speed = 0;
  std::string label;
  bool flag = false;
  Vec3 offset;
  Color tint;
  Ref<Object> buddy;
  Ref<Target> target;
  const Sprite* picture = nullptr;
  const SoundAsset* jingle = nullptr;
  std::vector<int> steps;
  std::vector<Ref<Object>> stops;
  OperationBinding on_done;
};

// A kind of Gadget: its scene fields include the base type's.
class FancyGadget : public Gadget {
 public:
  // Registers sparkle alone; the base type's fields come in through the registration that names
  // Gadget as the base.
  static void Reflect(TypeBuilder<FancyGadget>& t) { t.Field("sparkle", &FancyGadget::sparkle); }
  float sparkle = 0;
};

// Notes its lifecycle calls, and whether its reference was set before it was created.
class Probe : public Component {
 public:
  static void Reflect(TypeBuilder<Probe>& t) {
    t.Field("tag", &Probe::tag).Field("other", &Probe::other);
  }
  std::string tag;
  Ref<Object> other;

 protected:
  void OnCreate() override {
    // The other object's name is added only if the reference is already set when OnCreate runs:
    // "a:create(other=C)" against a plain "a:create".
    g_lifecycle.push_back(tag + ":create" + (other ? "(other=" + other->Name() + ")" : ""));
  }
  void OnEnable() override { g_lifecycle.push_back(tag + ":enable"); }
};

class SceneLoaderTest : public ::testing::Test {
 protected:
  SceneLoaderTest() {
    types_.Add<Target>("Target");
    types_.Add<Gadget>("Gadget");
    types_.Add<FancyGadget, Gadget>("FancyGadget");
    types_.Add<Probe>("Probe");
    // "bg_menu" and "pop" are the names scenes refer to. "bg_mneu" in a problem case is close
    // enough to the first to get a suggestion, while "whistle" is not close to the second.
    assets_.AddSprite({"bg_menu", 216, 108, "<svg width=\"216\" height=\"108\"/>", "bg_menu.svg"});
    assets_.AddSound({"pop", {{"duration", 0.1}}, "pop.json"});
    g_lifecycle.clear();
  }

  SceneBuildResult Build(const std::string& json, bool run_lifecycle = true) {
    // "test.json" serves as the file name that starts each expected problem. parse throws on
    // malformed text, so syntax errors are tested through real files instead. nlohmann::json keeps
    // object keys sorted, which shapes the order of problems within a component.
    return BuildScene(world_, assets_, nlohmann::json::parse(json), "test.json", run_lifecycle);
  }

  // types_ has to come first, since world_ is constructed from it. The types themselves are added
  // later, in the constructor's body.
  TypeRegistry types_;
  World world_{types_};
  Assets assets_;
};

TEST_F(SceneLoaderTest, ValidSceneBuildsTreePlacementsAndFields) {
  // The scene uses paths to objects further down, two siblings both called Jar, an inherited
  // field, and bindings with and without a target.
  SceneBuildResult result = Build(R"({"objects": [
    {"name": "Canvas", "position": [1, 2, 3], "rotation": 45, "scale": [2, 3],
     "components": [
       {"type": "Gadget", "count": 3, "speed": 2.5, "label": "hi", "flag": true,
        "offset": [4, 5], "tint": "#FF000080", "buddy": "Canvas/Shelf/Jar",
        "target": "Canvas/Shelf/Jar", "picture": "bg_menu", "jingle": "pop",
        "steps": [1, 2, 3], "stops": ["Canvas/Shelf", "Canvas/Shelf/Jar"],
        "on_done": {"operation": "Ping"}},
       {"type": "Target"}
     ],
     "children": [
       {"name": "Shelf", "children": [
         {"name": "Jar", "position": [0.5, -1], "components": [{"type": "Target", "label": "jar"}]},
         {"name": "Jar", "components": [{"type": "Target", "label": "second jar"}]}
       ]},
       {"name": "Fancy", "components": [{"type": "FancyGadget", "count": 7, "sparkle": 0.5,
                                         "on_done": {"target": "Canvas/Shelf/Jar",
                                                     "operation": "PingBy", "arg": 4}}]}
     ]}
  ]})");
  ASSERT_TRUE(result.ok()) << ::testing::PrintToString(result.problems);

  ASSERT_EQ(world_.Roots().size(), 1u);
  Object& canvas = *world_.Roots()[0];
  EXPECT_EQ(canvas.Name(), "Canvas");
  EXPECT_EQ(canvas.transform().LocalPosition(), (Vec3{1, 2, 3}));
  EXPECT_EQ(canvas.transform().LocalRotation(), 45);
  // A third number left out is 1 for a scale but 0 for a position or an offset.
  EXPECT_EQ(canvas.transform().LocalScale(), (Vec3{2, 3, 1}));
  ASSERT_EQ(canvas.ChildCount(), 2u);
  Object& shelf = *canvas.Child(0);
  ASSERT_EQ(shelf.ChildCount(), 2u);  // sibling names may repeat
  Object& jar = *shelf.Child(0);
  EXPECT_EQ(jar.transform().LocalPosition(), (Vec3{0.5f, -1, 0}));
  EXPECT_EQ(jar.transform().LocalScale(), (Vec3{1, 1, 1}));

  Gadget& g = *canvas.GetComponent<Gadget>();
  EXPECT_EQ(g.count, 3);
  EXPECT_EQ(g.speed, 2.5f);
  EXPECT_EQ(g.label, "hi");
  EXPECT_TRUE(g.flag);
  EXPECT_EQ(g.offset, (Vec3{4, 5, 0}));
  // 80 in hex is 128, so alpha is 128/255, about 0.502, compared with a tolerance because a float
  // cannot hold it exactly. Red is FF, or 255/255, which is exactly 1.
  EXPECT_NEAR(g.tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(g.tint.r, 1);
  // Paths to objects later in the file resolve, to the first of same-named siblings.
  EXPECT_EQ(g.buddy.get(), &jar);
  // The path is the same as buddy's, but a Ref<Target> field ends up with the object's Target
  // component rather than the object.
  EXPECT_EQ(g.target.get(), jar.GetComponent<Target>());
  EXPECT_EQ(g.target->label, "jar");
  EXPECT_EQ(g.picture, assets_.FindSprite("bg_menu"));
  EXPECT_EQ(g.jingle, assets_.FindSound("pop"));
  EXPECT_EQ(g.steps, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(g.stops.size(), 2u);
  EXPECT_EQ(g.stops[0].get(), &shelf);

  // A binding without a target calls its own object.
  EXPECT_TRUE(g.on_done.Call());
  // Ping is an operation of Target, not of the Gadget that holds the binding, so the call went to
  // the other component on Canvas.
  EXPECT_EQ(canvas.GetComponent<Target>()->pings, 1);
  FancyGadget& fancy = *canvas.Child(1)->GetComponent<FancyGadget>();
  EXPECT_EQ(fancy.count, 7);
  EXPECT_EQ(fancy.sparkle, 0.5f);
  EXPECT_TRUE(fancy.on_done.Call());
  // PingBy added its argument 4 to 0. A total of 5 would mean that the Ping above had gone to Jar
  // as well.
  EXPECT_EQ(jar.GetComponent<Target>()->pings, 4);
}

TEST_F(SceneLoaderTest, LifecycleRunsAfterAllFieldsWithInactiveAndDisabledLeftOut) {
  // A refers to C, which comes after it in the file, so the reference can be set in A's OnCreate
  // only if creation waits for the whole tree.
  SceneBuildResult result = Build(R"({"objects": [
    {"name": "A", "components": [{"type": "Probe", "tag": "a", "other": "C"}]},
    {"name": "B", "active": false, "children": [
      {"name": "Inner", "components": [{"type": "Probe", "tag": "inner"}]}
    ]},
    {"name": "C", "components": [{"type": "Probe", "tag": "off", "enabled": false},
                                 {"type": "Probe", "tag": "c"}]}
  ]})");
  ASSERT_TRUE(result.ok()) << ::testing::PrintToString(result.problems);

  // Every component is created (its fields already set) before any is enabled; the ones on
  // an inactive object or disabled in the file are not enabled.
  EXPECT_EQ(g_lifecycle,
            (std::vector<std::string>{"a:create(other=C)", "inner:create", "off:create", "c:create",
                                      "a:enable", "c:enable"}));
  // B itself is switched off; Inner keeps its own flag on and is inactive through its parent. On C
  // the first Probe is disabled and the second is not.
  Object& b = *world_.Find("B");
  EXPECT_FALSE(b.ActiveSelf());
  EXPECT_TRUE(world_.Find("B/Inner")->ActiveSelf());
  EXPECT_FALSE(world_.Find("B/Inner")->ActiveInHierarchy());
  EXPECT_FALSE(world_.Find("C")->Components()[0]->Enabled());
  EXPECT_TRUE(world_.Find("C")->Components()[1]->Enabled());

  // Inner's create call already ran with the others; activating its parent brings the enable call
  // that had been held back.
  b.SetActive(true);
  EXPECT_EQ(g_lifecycle.back(), "inner:enable");
}

TEST_F(SceneLoaderTest, BuildWithoutLifecycleCallsNothingUntilResumed) {
  ASSERT_TRUE(
      Build(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "tag": "a"}]}]})",
            /*run_lifecycle=*/false)
          .ok());
  EXPECT_NE(world_.Find("A"), nullptr);
  EXPECT_TRUE(g_lifecycle.empty());
  // Releases the held calls in the same order as in an ordinary build: create, then enable.
  world_.ResumeLifecycle();
  EXPECT_EQ(g_lifecycle, (std::vector<std::string>{"a:create", "a:enable"}));
}

// A scene with one mistake and the complete text expected for it, not just a part. The name
// becomes part of the test's name.
struct ProblemCase {
  const char* name;
  const char* scene;
  const char* problem;
};

class SceneProblemTest : public SceneLoaderTest,
                         public ::testing::WithParamInterface<ProblemCase> {};

TEST_P(SceneProblemTest, IsReportedWithFilePathAndField) {
  SceneBuildResult result = Build(GetParam().scene);
  EXPECT_EQ(result.problems, std::vector<std::string>{GetParam().problem});
  // Even the valid object T is gone: one problem drops the whole scene.
  EXPECT_TRUE(world_.Roots().empty());
  EXPECT_TRUE(g_lifecycle.empty());
}

// Each scene holds a Target at "T" and one problem.
#define SCENE(objects) \
  R"({"objects": [{"name": "T", "components": [{"type": "Target"}]}, )" objects "]}"

// The texts give the file, the object's path, then often the component type and field, and the
// value found. T has index 0, so an object without a usable name is reported as [1]. A near miss
// such as "Gadgett" gets a suggestion; "wobble" is close to nothing, so the type's fields are
// listed instead. List items count from 0, which makes "two" in [1, "two"] item 1. A binding is
// checked for its target, its operation and the type of its argument.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneProblemTest,
    ::testing::Values(
        ProblemCase{"UnknownType", SCENE(R"({"name": "A", "components": [{"type": "Gadgett"}]})"),
                    "test.json: A: unknown component type \"Gadgett\" (did you mean \"Gadget\"?)"},
        ProblemCase{"UnknownField",
                    SCENE(R"({"name": "A", "components": [{"type": "Gadget", "cuont": 3}]})"),
                    "test.json: A: Gadget.cuont: unknown field (did you mean \"count\"?)"},
        ProblemCase{
            "UnknownFieldOfBaseType",
            SCENE(R"({"name": "A", "components": [{"type": "FancyGadget", "tnit": "#FFFFFF"}]})"),
            "test.json: A: FancyGadget.tnit: unknown field (did you mean \"tint\"?)"},
        ProblemCase{"UnknownFieldFarFromAny",
                    SCENE(R"({"name": "A", "components": [{"type": "Target", "wobble": 1}]})"),
                    "test.json: A: Target.wobble: unknown field (Target has: label)"},
        ProblemCase{"WrongInt",
                    SCENE(R"({"name": "A", "components": [{"type": "Gadget", "count": 2.5}]})"),
                    "test.json: A: Gadget.count: expected a whole number, got 2.5"},
        ProblemCase{"WrongFloat",
                    SCENE(R"({"name": "A", "components": [{"type": "Gadget", "speed": "fast"}]})"),
                    "test.json: A: Gadget.speed: expected a number, got \"fast\""},
        ProblemCase{"WrongString",
                    SCENE(R"({"name": "A", "components": [{"type": "Gadget", "label": 3}]})"),
                    "test.json: A: Gadget.label: expected a string, got 3"},
        ProblemCase{"WrongBool",
                    SCENE(R"({"name": "A", "components": [{"type": "Gadget", "flag": "yes"}]})"),
                    "test.json: A: Gadget.flag: expected true or false, got \"yes\""},
        ProblemCase{"WrongVec3",
                    SCENE(R"({"name": "A", "components": [{"type": "Gadget", "offset": [1]}]})"),
                    "test.json: A: Gadget.offset: expected [x, y] or [x, y, z], got [1]"},
        ProblemCase{"WrongColor",
                    SCENE(R"({"name": "A", "components": [{"type": "Gadget", "tint": "#12"}]})"),
                    "test.json: A: Gadget.tint: expected a colour (\"#RRGGBB\", \"#RRGGBBAA\" or "
                    "[r, g, b, a]), got \"#12\""},
        ProblemCase{"WrongObjectRef",
                    SCENE(R"({"name": "A", "components": [{"type": "Gadget", "buddy": 4}]})"),
                    "test.json: A: Gadget.buddy: expected an object path, got 4"},
        ProblemCase{
            "UnresolvedObject",
            SCENE(R"({"name": "A", "components": [{"type": "Gadget", "buddy": "T/Nope"}]})"),
            "test.json: A: Gadget.buddy: no object at path \"T/Nope\""},
        ProblemCase{"ComponentMissingOnObject",
                    SCENE(R"({"name": "A", "components": [{"type": "Gadget", "target": "A"}]})"),
                    "test.json: A: Gadget.target: \"A\" has no Target component"},
        ProblemCase{
            "MissingSprite",
            SCENE(R"({"name": "A", "components": [{"type": "Gadget", "picture": "bg_mneu"}]})"),
            "test.json: A: Gadget.picture: no sprite named \"bg_mneu\" (did you mean "
            "\"bg_menu\"?)"},
        ProblemCase{
            "MissingSound",
            SCENE(R"({"name": "A", "components": [{"type": "Gadget", "jingle": "whistle"}]})"),
            "test.json: A: Gadget.jingle: no sound named \"whistle\""},
        ProblemCase{
            "WrongListItem",
            SCENE(R"({"name": "A", "components": [{"type": "Gadget", "steps": [1, "two"]}]})"),
            "test.json: A: Gadget.steps: item 1 should be a whole number"},
        ProblemCase{"WrongList",
                    SCENE(R"({"name": "A", "components": [{"type": "Gadget", "steps": 3}]})"),
                    "test.json: A: Gadget.steps: expected a list, got 3"},
        ProblemCase{
            "BindingUnknownOperation", SCENE(R"({"name": "A", "components": [{"type": "Gadget",
                              "on_done": {"target": "T", "operation": "Pong"}}]})"),
            "test.json: A: Gadget.on_done: no component of \"T\" has an operation \"Pong\""},
        ProblemCase{"BindingUnresolvedTarget",
                    SCENE(R"({"name": "A", "components": [{"type": "Gadget",
                              "on_done": {"target": "Nope", "operation": "Ping"}}]})"),
                    "test.json: A: Gadget.on_done: no object at path \"Nope\""},
        ProblemCase{"BindingWrongArgument", SCENE(R"({"name": "A", "components": [{"type": "Gadget",
                              "on_done": {"target": "T", "operation": "PingBy", "arg": "x"}}]})"),
                    "test.json: A: Gadget.on_done: operation \"PingBy\" of Target takes a whole "
                    "number, but the binding gives a string"},
        ProblemCase{"DisabledNotBool",
                    SCENE(R"({"name": "A", "components": [{"type": "Target", "enabled": 0}]})"),
                    "test.json: A: Target.enabled: expected true or false, got 0"},
        ProblemCase{"ComponentWithoutType",
                    SCENE(R"({"name": "A", "components": [{"label": "x"}]})"),
                    "test.json: A: components[0]: the component has no \"type\" name"},
        ProblemCase{"UnknownObjectKey", SCENE(R"({"name": "A", "postion": [1, 2]})"),
                    "test.json: A: unknown key \"postion\" (did you mean \"position\"?)"},
        ProblemCase{"WrongPosition", SCENE(R"({"name": "A", "position": "left"})"),
                    "test.json: A: position: expected [x, y] or [x, y, z], got \"left\""},
        ProblemCase{"WrongRotation", SCENE(R"({"name": "A", "rotation": [90]})"),
                    "test.json: A: rotation: expected a number of degrees, got [90]"},
        ProblemCase{"WrongActive", SCENE(R"({"name": "A", "active": "no"})"),
                    "test.json: A: active: expected true or false, got \"no\""},
        ProblemCase{"NoName", SCENE(R"({"active": true})"),
                    "test.json: [1]: the object has no \"name\""},
        ProblemCase{"SlashInName", SCENE(R"({"name": "A/B"})"),
                    "test.json: [1]: name: \"A/B\" cannot hold '/', which separates path names"},
        ProblemCase{"ChildrenNotAList", SCENE(R"({"name": "A", "children": {"name": "B"}})"),
                    "test.json: A: children: expected a list of objects, got an object"},
        ProblemCase{"DeepPath", SCENE(R"({"name": "A", "children": [{"name": "B", "children": [
                              {"name": "C", "components": [{"type": "Gadget", "count": "x"}]}]}]})"),
                    "test.json: A/B/C: Gadget.count: expected a whole number, got \"x\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneLoaderTest, UnnamedObjectsChildrenAreReportedByIndex) {
  SceneBuildResult result = Build(R"({"objects": [{"name": "A", "children": [{"children": [
      {"name": "C", "components": [{"type": "Gadget", "count": "x"}]}]}]}]})");
  // The unnamed child is the first in A's list, hence [0], and the path goes on through it to C. A
  // missing name does not hide what is wrong further down: the objects below are still checked.
  EXPECT_EQ(result.problems,
            (std::vector<std::string>{"test.json: A/[0]: the object has no \"name\"",
                                      "test.json: A/[0]/C: Gadget.count: expected a whole number, "
                                      "got \"x\""}));
}

TEST_F(SceneLoaderTest, FileLevelProblems) {
  EXPECT_EQ(
      Build(R"({"objects": [], "objcts": []})").problems,
      std::vector<std::string>{"test.json: unknown key \"objcts\" (did you mean \"objects\"?)"});
  // Here the list itself is missing, which is a second problem; "roots" is too far from "objects"
  // to get a suggestion.
  EXPECT_EQ(Build(R"({"roots": []})").problems,
            (std::vector<std::string>{
                "test.json: unknown key \"roots\"",
                "test.json: \"objects\" should be the list of the scene's root objects"}));
  EXPECT_EQ(
      Build("[1, 2]").problems,
      std::vector<std::string>{"test.json: a scene file should be an object {\"objects\": [...]}"});
}

TEST_F(SceneLoaderTest, EveryProblemIsReportedAtOnceAndNothingIsKept) {
  // The two Probes are valid, so a lifecycle call that slipped through would be recorded.
  SceneBuildResult result = Build(R"({"objects": [
    {"name": "Menu", "components": [
      {"type": "Probe", "tag": "menu"},
      {"type": "Gadget", "count": "three", "picture": "nope", "buddy": "Menu/Later"}]},
    {"name": "Panel", "scael": [1, 1], "components": [{"type": "Buttn"}], "children": [
      {"name": "Icon", "components": [{"type": "Gadget", "jingle": "boing", "steps": [1, 2.5]}]}
    ]},
    {"name": "Good", "components": [{"type": "Probe", "tag": "good"}]}
  ]})");
  // Unknown keys and component types come first, since the tree is laid out before fields are set;
  // that is why Panel precedes Menu. Field problems follow in tree order, and within a component
  // in sorted key order: buddy, count, picture, although the scene text has count first.
  EXPECT_EQ(result.problems,
            (std::vector<std::string>{
                "test.json: Panel: unknown key \"scael\" (did you mean \"scale\"?)",
                "test.json: Panel: unknown component type \"Buttn\"",
                "test.json: Menu: Gadget.buddy: no object at path \"Menu/Later\"",
                "test.json: Menu: Gadget.count: expected a whole number, got \"three\"",
                "test.json: Menu: Gadget.picture: no sprite named \"nope\"",
                "test.json: Panel/Icon: Gadget.jingle: no sound named \"boing\"",
                "test.json: Panel/Icon: Gadget.steps: item 1 should be a whole number"}));
  // Nothing was created, enabled or destroyed with a lifecycle call, and nothing is left.
  EXPECT_TRUE(g_lifecycle.empty());
  EXPECT_TRUE(world_.Roots().empty());
  // The world's lifecycle runs again: a component added now is created at once.
  world_.CreateObject("Later").AddComponent<Probe>().tag = "x";
  // The tag is empty in both entries because AddComponent runs create and enable before it
  // returns, and "x" is assigned after that.
  EXPECT_EQ(g_lifecycle, (std::vector<std::string>{":create", ":enable"}));
}

class SceneFileTest : public SceneLoaderTest {
 protected:
  static std::string Folder() { return std::filesystem::temp_directory_path().string(); }
  // The name gets a prefix here that the calls to the loader have to spell out. The stream is a
  // temporary, closed at the end of its statement, so the text is written out before the path is
  // returned.
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = Folder() + "/cakeparty_" + name;
    std::ofstream(path) << text;
    return path;
  }
};

TEST_F(SceneFileTest, SyntaxErrorNamesFileLineAndByte) {
  // The first line is 13 characters and a newline, 14 bytes in all. The stray brace is the 16th
  // character of the second line, so it is byte 14 + 16 = 30, with lines, columns and bytes
  // counted from 1.
  const std::string path = Write("syntax.json", "{\"objects\": [\n  {\"name\": \"A\",}\n]}");
  SceneBuildResult result = BuildSceneFile(world_, assets_, Folder(), "cakeparty_syntax.json");
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_EQ(result.problems[0], path +
                                    ": not valid JSON at line 2, column 16 (byte 30): syntax "
                                    "error while parsing object key - unexpected '}'; "
                                    "expected string literal");
}

TEST_F(SceneFileTest, MissingFileIsOneProblem) {
  const std::string path = Folder() + "/cakeparty_no_such_scene.json";
  EXPECT_EQ(BuildSceneFile(world_, assets_, Folder(), "cakeparty_no_such_scene.json").problems,
            std::vector<std::string>{path + ": cannot read the file"});
}

TEST_F(SceneFileTest, CheckReportsProblemsAndRunsNoLifecycle) {
  const std::string bad = Write("check_bad.json", R"({"objects": [
    {"name": "A", "components": [{"type": "Probe", "tag": "a", "other": "B"}]}]})");
  // CheckSceneFile is given the type registry instead of a world, so world_ takes no part and must
  // still be empty at the end.
  EXPECT_EQ(CheckSceneFile(types_, assets_, Folder(), "cakeparty_check_bad.json").problems,
            std::vector<std::string>{bad + ": A: Probe.other: no object at path \"B\""});
  const std::string good = Write("check_good.json", R"({"objects": [
    {"name": "A", "components": [{"type": "Probe", "tag": "a", "other": "A"}]}]})");
  EXPECT_EQ(CheckSceneFile(types_, assets_, Folder(), "cakeparty_check_good.json").problems,
            std::vector<std::string>{});
  EXPECT_TRUE(g_lifecycle.empty());
  EXPECT_TRUE(world_.Roots().empty());
}

// The game component the format document's example stands for.
class Menu : public Component {
 public:
  // The test builds the scene without calling the operation, so an empty body is enough and the
  // registered name is what matters.
  static void Reflect(TypeBuilder<Menu>& t) { t.Operation("ClickOnPlay", &Menu::ClickOnPlay); }
  void ClickOnPlay() {}
};

TEST(SceneFormatDocTest, ExampleBuildsWithTheShippedAssets) {
  std::string doc = *ReadTextFile(std::string(CAKEPARTY_SOURCE_DIR) + "/docs/scene-format.md");
  // Takes the first json block after the heading: 7 is the length of the opening fence with its
  // json tag, and the block ends at the next fence. A renamed heading, or another json block
  // placed between it and the example, would break this.
  std::size_t start = doc.find("```json", doc.find("## A complete example")) + 7;
  nlohmann::json scene = nlohmann::json::parse(doc.substr(start, doc.find("```", start) - start));
  TypeRegistry types;
  RegisterPlatformTypes(types);
  types.Add<Menu>("Menu");
  auto assets = Assets::Load(CAKEPARTY_ASSETS_DIR);

  // As written, the example lacks its Menu, and the document quotes the one problem.
  {
    World world(types);
    std::vector<std::string> problems = BuildScene(world, *assets, scene, "Menu.json").problems;
    ASSERT_EQ(problems.size(), 1u);
    // The document must contain the problem text word for word, including the "Menu.json" passed
    // above, so rewording the loader's message means updating the document as well.
    EXPECT_NE(doc.find(problems[0]), std::string::npos) << problems[0];
  }
  // The inner braces make the object {"type": "Menu"}, which is added to the second root object,
  // at index 1.
  scene["objects"][1]["components"].push_back({{"type", "Menu"}});
  World world(types);
  SceneBuildResult result = BuildScene(world, *assets, scene, "Menu.json");
  EXPECT_TRUE(result.ok()) << ::testing::PrintToString(result.problems);
  // Hint is inactive in the example, and is found by its path all the same.
  EXPECT_FALSE(world.Find("Canvas/Hint")->ActiveSelf());
}

}  // namespace
}  // namespace engine
