#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/headless_runner.h"
#include "app/script.h"
#include "platform/backend/sdl/input_recorder.h"
#include "tests/unit/test_world.h"

namespace engine::sdl {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class InputRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(recorder_.Open(path_, &error)) << error;
  }
  void TearDown() override { std::filesystem::remove(path_); }

  // One file a test: ctest runs the tests of this fixture side by side.
  const std::string path_ =
      (std::filesystem::temp_directory_path() /
       ("cakeparty_recorder_" +
        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".script"))
          .string();
  InputRecorder recorder_;
};

TEST_F(InputRecorderTest, WritesAScriptWithOneMoveAFrameWhileHeld) {
  recorder_.Move({9, 9, 0});  // not held: not written
  recorder_.EndFrame(0.2);
  recorder_.Press({1, 2, 0});
  recorder_.Move({1.5f, 2, 0});
  recorder_.EndFrame(0.5);
  recorder_.Move({2, 2, 0});
  recorder_.Move({2.5f, 2.25f, 0});
  recorder_.EndFrame(0.55);
  recorder_.Release();
  recorder_.EndFrame(0.9);
  recorder_.Close();
  EXPECT_EQ(ReadAll(path_),
            "# pointer input recorded by cakeparty --record\n"
            "wait 0.483\n"
            "press 1.000 2.000\n"
            "move 1.500 2.000\n"
            "wait 0.016\n"
            "move 2.500 2.250\n"
            "wait 0.333\n"
            "release\n");
}

// Played back by the headless runner at 60 frames a second, each line's frame ends within half
// a frame of when its input came.
TEST_F(InputRecorderTest, ReplayReachesEachLineWhenItWasRecorded) {
  const double times[] = {0.51, 0.53, 0.58, 1.234, 2.0, 2.5};
  recorder_.Press({0, 0, 0});
  recorder_.EndFrame(times[0]);
  recorder_.Move({1, 0, 0});
  recorder_.EndFrame(times[1]);
  recorder_.Move({2, 0, 0});
  recorder_.EndFrame(times[2]);
  recorder_.Release();
  recorder_.EndFrame(times[3]);
  recorder_.Press({3, 0, 0});
  recorder_.EndFrame(times[4]);
  recorder_.Release();
  recorder_.EndFrame(times[5]);
  recorder_.Close();

  cakeparty::ParsedScript script = cakeparty::ParseScript(ReadAll(path_));
  ASSERT_TRUE(script.errors.empty()) << script.errors.front();
  engine::testing::TestRuntime test;
  std::vector<double> starts;
  test.runtime().trace().Listen([&](const nlohmann::json& e) {
    if (e["event"] != "script") return;
    const std::string text = e["text"];
    if (text.rfind("wait", 0) != 0) starts.push_back(test.Now());
  });
  std::ostringstream trace;
  cakeparty::HeadlessRunner runner(test.runtime(), trace, nullptr);
  ASSERT_EQ(runner.Run(script, path_), 0) << trace.str();
  ASSERT_EQ(starts.size(), std::size(times));
  for (std::size_t i = 0; i < starts.size(); ++i) {
    // A line's frame ends at its start plus one frame: the frame the input was recorded in.
    EXPECT_NEAR(starts[i] + cakeparty::HeadlessRunner::kFrame, times[i], 0.5 / 60 + 1e-6) << i;
  }
}

}  // namespace
}  // namespace engine::sdl
