#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/runtime.h"

namespace engine {
namespace {

const std::string kFolder = std::string(CAKEPARTY_SOURCE_DIR) + "/tests/fixtures/scene_loading";

int g_ticks = 0;    // steps of the old scene's routine
int g_invokes = 0;  // calls of the old scene's delayed operation
int g_foreign = 0;  // a routine and a delayed call that no component owns
Ref<Object> g_old;  // an object of the old scene, watched by the new one
std::vector<std::string> g_seen;

// Keeps the old scene busy: a routine that counts forever, a delayed operation, and a routine
// and a call that belong to no component.
class Ticker : public Component {
 public:
  static void Reflect(TypeBuilder<Ticker>& t) { t.Operation("Tick", &Ticker::Tick); }
  void Tick() { ++g_invokes; }

 protected:
  void OnEnable() override {
    StartRoutine(Count(&g_ticks));
    Invoke("Tick", 1.0);
    World& w = world();
    w.routines().Start(&g_foreign, Count(&g_foreign), w.clock().Now());
    w.delayed_calls().Schedule(&g_foreign, "later", w.clock().Now() + 1.0,
                               [] { g_foreign += 100; });
  }

 private:
  static Routine Count(int* counter) {
    for (;;) {
      co_await Wait(0.1);
      ++*counter;
    }
  }
};

// Requests a scene after a delay, and notes what still holds right after the request.
class Requester : public Component {
 public:
  static void Reflect(TypeBuilder<Requester>& t) {
    t.Field("scene", &Requester::scene)
        .Field("delay", &Requester::delay)
        .Operation("Go", &Requester::Go);
  }
  std::string scene;
  double delay = 0;

  void Go() {
    world().scenes().Load(scene);
    g_seen.push_back(std::string("after request: ") + (object().IsAlive() ? "alive" : "dead") +
                     ", scene " + world().scenes().ActiveSceneName());
  }

 protected:
  void OnStart() override { Invoke("Go", delay); }
};

// Notes, as the new scene is created, whether the watched old object is gone already.
class Witness : public Component {
 public:
  static void Reflect(TypeBuilder<Witness>&) {}

 protected:
  void OnCreate() override {
    g_seen.push_back(std::string("new scene created, old object ") + (g_old ? "alive" : "dead"));
  }
};

class SceneManagerTest : public ::testing::Test {
 protected:
  SceneManagerTest() {
    g_ticks = g_invokes = g_foreign = 0;
    g_old = nullptr;
    g_seen.clear();
    RegisterPlatformTypes(types_);
    types_.Add<Ticker>("Ticker");
    types_.Add<Requester>("Requester");
    types_.Add<Witness>("Witness");
    RuntimeOptions options;
    options.assets = Assets::Load(kFolder);
    options.seed = 1;
    runtime_ = std::make_unique<Runtime>(types_, std::move(options));
    runtime_->trace().Listen([this](const nlohmann::json& e) {
      if (e["event"] != "log") events_.push_back(e);
      if (e["event"] == "log") logs_.push_back(e["line"]);
    });
  }

  bool Frame() { return runtime_->Frame(1.0 / 60.0); }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) Frame();
  }
  SceneManager& scenes() { return runtime_->scenes(); }
  World& world() { return runtime_->world(); }

  // Boots into the first scene and runs its first frame.
  void Boot() {
    ASSERT_EQ(runtime_->Boot(), std::vector<std::string>{});
    ASSERT_TRUE(Frame());
    ASSERT_EQ(scenes().ActiveSceneName(), "First");
    events_.clear();
  }

  TypeRegistry types_;
  std::unique_ptr<Runtime> runtime_;
  std::vector<nlohmann::json> events_;
  std::vector<std::string> logs_;
};

TEST_F(SceneManagerTest, BootLoadsTheFirstSceneOfTheList) {
  ASSERT_EQ(runtime_->Boot(), std::vector<std::string>{});
  EXPECT_EQ(scenes().SceneList().size(), 3u);
  EXPECT_TRUE(world().Roots().empty());  // not before the first frame
  ASSERT_TRUE(Frame());
  EXPECT_EQ(scenes().ActiveSceneName(), "First");
  EXPECT_EQ(scenes().ActiveSceneIndex(), 0);
  EXPECT_NE(world().Find("Old"), nullptr);
  EXPECT_EQ(events_,
            (std::vector<nlohmann::json>{{{"event", "load"}, {"index", 0}},
                                         {{"event", "scene"}, {"name", "First"}, {"index", 0}}}));
}

TEST_F(SceneManagerTest, LoadTakesEffectAtTheNextFrameAndEndsEverythingOfTheOldScene) {
  Boot();
  g_old = world().Find("Old");
  Run(0.45);
  ASSERT_GT(g_ticks, 0);
  ASSERT_TRUE(g_seen.empty());

  // The Requester's delayed call asks for "Second" at 0.5 s, during the frame's delayed calls.
  while (g_seen.empty()) Frame();
  EXPECT_EQ(g_seen, std::vector<std::string>{"after request: alive, scene First"});
  EXPECT_TRUE(scenes().HasPendingLoad());
  EXPECT_TRUE(g_old);  // the rest of that frame ran with the old scene in place
  const int ticks = g_ticks, foreign = g_foreign;

  Frame();
  EXPECT_EQ(scenes().ActiveSceneName(), "Second");
  EXPECT_EQ(scenes().ActiveSceneIndex(), 1);
  EXPECT_EQ(g_seen.back(), "new scene created, old object dead");
  EXPECT_EQ(world().Find("Old"), nullptr);
  ASSERT_EQ(world().Roots().size(), 1u);
  EXPECT_EQ(world().Roots()[0]->Name(), "New");

  // Nothing of the old scene runs any more: not its routines, not its delayed calls, not the
  // ones no component owned. (The Ticker's Tick and the foreign call were due at 1 s.)
  Run(2.0);
  EXPECT_EQ(g_ticks, ticks);
  EXPECT_EQ(g_invokes, 0);
  EXPECT_EQ(g_foreign, foreign);
  EXPECT_EQ(world().routines().Count(), 0u);

  EXPECT_EQ(events_,
            (std::vector<nlohmann::json>{{{"event", "load"}, {"name", "Second"}},
                                         {{"event", "scene"}, {"name", "Second"}, {"index", 1}}}));
  EXPECT_TRUE(logs_.empty());
}

TEST_F(SceneManagerTest, UnknownNameOrIndexLogsOneLineAndKeepsThePendingLoad) {
  Boot();
  scenes().Load("Second");
  scenes().Load("Nowhere");
  ASSERT_EQ(logs_.size(), 1u);
  EXPECT_EQ(logs_[0],
            "cannot load scene \"Nowhere\": no scene of that name or alias in the scene list");
  scenes().Load(7);
  ASSERT_EQ(logs_.size(), 2u);
  EXPECT_EQ(logs_[1], "cannot load scene 7: the scene list has 3 scenes");
  EXPECT_EQ(scenes().ActiveSceneName(), "First");
  EXPECT_NE(world().Find("Old"), nullptr);

  Frame();
  EXPECT_EQ(scenes().ActiveSceneName(), "Second");
  // Every request is in the trace as it was asked.
  EXPECT_EQ(events_,
            (std::vector<nlohmann::json>{{{"event", "load"}, {"name", "Second"}},
                                         {{"event", "load"}, {"name", "Nowhere"}},
                                         {{"event", "load"}, {"index", 7}},
                                         {{"event", "scene"}, {"name", "Second"}, {"index", 1}}}));
}

TEST_F(SceneManagerTest, UnknownNameAloneChangesNothing) {
  Boot();
  Object* old = world().Find("Old");
  scenes().Load("Nowhere");
  EXPECT_FALSE(scenes().HasPendingLoad());
  Frame();
  EXPECT_EQ(world().Find("Old"), old);
  EXPECT_EQ(scenes().ActiveSceneName(), "First");
  EXPECT_EQ(logs_.size(), 1u);
}

TEST_F(SceneManagerTest, LastValidRequestOfAFrameWinsAndAliasesAnswer) {
  Boot();
  g_old = world().Find("Old");
  scenes().Load(1);
  scenes().Load("Start");  // an alias of First: the scene is built anew
  Frame();
  EXPECT_EQ(scenes().ActiveSceneName(), "First");
  EXPECT_EQ(scenes().ActiveSceneIndex(), 0);
  EXPECT_FALSE(g_old);
  EXPECT_NE(world().Find("Old"), nullptr);
  EXPECT_EQ(world().Find("New"), nullptr);
}

TEST_F(SceneManagerTest, BrokenSceneLogsEveryProblemAndLeavesTheWorldEmpty) {
  Boot();
  scenes().Load("Broken");
  EXPECT_FALSE(Frame());
  const std::string file = kFolder + "/scenes/Broken.json";
  EXPECT_EQ(logs_, (std::vector<std::string>{
                       "scene \"Broken\" cannot be built (2 problems):",
                       file + ": A: unknown component type \"Witnes\" (did you mean \"Witness\"?)",
                       file + ": B: unknown key \"postion\" (did you mean \"position\"?)"}));
  EXPECT_TRUE(world().Roots().empty());
  EXPECT_EQ(scenes().ActiveSceneIndex(), -1);
  EXPECT_EQ(scenes().ActiveSceneName(), "");
}

TEST_F(SceneManagerTest, SceneListProblemsNameTheFile) {
  const std::string folder = ::testing::TempDir() + "cakeparty_scene_list";
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/scenes.json") << R"({"scenes": [
    {"name": "A", "file": "A.json"},
    {"name": "B", "file": "B.json", "aliases": ["A"], "build": 2},
    {"file": "C.json"}
  ]})";
  std::ofstream(folder + "/A.json") << R"({"objects": []})";
  const std::string list = folder + "/scenes.json";
  EXPECT_EQ(scenes().LoadSceneList(folder),
            (std::vector<std::string>{
                list + ": scenes[1]: unknown key \"build\"",
                list + ": scenes[1]: the name \"A\" is already taken by an earlier scene",
                list + ": scenes[1]: file \"B.json\" of scene \"B\" does not exist in " + folder,
                list + ": scenes[2]: \"name\" should be a non-empty string"}));
}

// A scene names the scenes that can follow it by name or alias, of any place in the list; a
// name the list does not have is a problem of the list.
TEST_F(SceneManagerTest, SceneListNamesTheScenesThatCanFollow) {
  const std::string folder = ::testing::TempDir() + "cakeparty_scene_list_next";
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/scenes.json") << R"({"scenes": [
    {"name": "A", "file": "A.json", "next": ["B", "Home"]},
    {"name": "B", "file": "A.json", "aliases": ["Home"], "next": ["A", "Nowhere"]},
    {"name": "C", "file": "A.json", "next": "A"}
  ]})";
  std::ofstream(folder + "/A.json") << R"({"objects": []})";
  const std::string list = folder + "/scenes.json";
  EXPECT_EQ(
      scenes().LoadSceneList(folder),
      (std::vector<std::string>{list + ": scenes[2]: \"next\" should be a list of scene names",
                                list + ": scenes[1]: \"next\" names no scene \"Nowhere\""}));
  const std::vector<SceneEntry>& entries = scenes().SceneList();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].next, (std::vector<std::string>{"B", "Home"}));
  EXPECT_EQ(entries[1].next, (std::vector<std::string>{"A", "Nowhere"}));
  EXPECT_TRUE(entries[2].next.empty());
}

}  // namespace
}  // namespace engine
