#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/headless_runner.h"
#include "tests/unit/game_scene_runtime.h"

namespace engine {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every scene the game goes on to, in the scripts that play it through and press its back
// buttons, is one the scene list names as able to follow: else the window would not draw its
// sprites ahead, and entering it would wait for them.
TEST(SceneNextTest, EverySceneChangeOfAPlayThroughIsNamedAhead) {
  for (const char* name : {"game/two_play_throughs.script", "flow/back_buttons.script"}) {
    game::testing::GameSceneRuntime rt;
    SceneManager& scenes = rt.runtime().scenes();
    std::vector<std::pair<int, int>> changes;
    int last = -1;
    rt.world().trace().Listen([&](const nlohmann::json& e) {
      if (e.value("event", "") != "scene") return;
      const int index = e.value("index", -1);
      if (last >= 0 && index != last) changes.push_back({last, index});
      last = index;
    });
    rt.Load(0);
    const std::string path = std::string(CAKEPARTY_SOURCE_DIR) + "/tests/scripts/" + name;
    std::ostringstream trace;
    cakeparty::HeadlessRunner runner(rt.runtime(), trace, nullptr);
    ASSERT_EQ(runner.Run(cakeparty::ParseScript(ReadAll(path)), path), 0) << trace.str();
    EXPECT_GT(changes.size(), 3u) << name;
    for (const auto& [from, to] : changes) {
      const SceneEntry& entry = scenes.SceneList()[from];
      const bool named = std::any_of(entry.next.begin(), entry.next.end(),
                                     [&](const auto& n) { return scenes.IndexOf(n) == to; });
      EXPECT_TRUE(named) << name << ": " << entry.name << " goes on to "
                         << scenes.SceneList()[to].name << ", which its \"next\" does not name";
    }
  }
}

}  // namespace
}  // namespace engine
