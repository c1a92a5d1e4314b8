/*
 * Checks that pointer input fed to a recorder frame by frame becomes a script that plays back at
 * the same times, and that unsuitable targets and failed writes are reported. Input gathers until
 * EndFrame gives it a time, and Close finishes the file, so the tests read it back after that. One
 * fixture opens a recorder on a temporary file; the other gives its test an empty folder in which
 * to set up targets.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
  // Each press, move or release takes a playback frame of 1/60 s and the waits fill the rest, cut
  // to thousandths. Input at 0.5 runs in the frame that ends then, so 0.5 - 0.0167 leaves 0.483.
  // Between 0.5 and 0.55 two moves use a frame each, leaving 0.05 - 0.0333, written 0.016. The
  // release uses one of the next 0.35, leaving 0.333.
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
  // The first four lie off the grid of 60 frames a second: 0.51 s is 30.6 frames, and the nearest
  // frame end, 31/60 = 0.5167, is 0.0067 s late, inside the 0.0083 s allowed below.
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

namespace engine::sdl {
namespace {

class RecordingTargetTest : public ::testing::Test {
 protected:
  RecordingTargetTest() {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  ~RecordingTargetTest() override { std::filesystem::remove_all(folder_); }

  const std::string folder_ =
      (std::filesystem::temp_directory_path() /
       ("cakeparty_record_" +
        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
          .string();
};

TEST_F(RecordingTargetTest, WhatIsNotARegularFileOrIsTheStoreIsRefusedAndLeftAlone) {
  const std::string fifo = folder_ + "/pipe";
  // Nothing opens the other end of this pipe, and on POSIX a blocking open for writing waits for a
  // reader, so Open has to recognise the pipe without getting stuck.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string store = folder_ + "/prefs.sqlite";
  std::ofstream(store) << "the store's bytes";
  const std::string linked = folder_ + "/link_to_store";
  std::filesystem::create_symlink(store, linked);
  struct Case {
    std::string path;
    std::string says;
  } cases[] = {
      {fifo, "it is a pipe"},
      {"/dev/full", "not a regular file"},
      {"/dev/null", "not a regular file"},
      {store, "the game's own " + store},
      {linked, "the game's own " + store},
      {folder_ + "/no/such/folder/x.script", "No such file"},
  };
  for (const Case& c : cases) {
    InputRecorder recorder;
    std::string error;
    // The link gets the same answer as the store it points to, so comparing path strings would not
    // be enough.
    EXPECT_FALSE(recorder.Open(c.path, &error, {store})) << c.path;
    EXPECT_EQ(error.rfind("cannot write the recording " + c.path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  // An open that truncates would have emptied the store, so the refusal has to come before it.
  EXPECT_EQ(ReadAll(store), "the store's bytes");
}

TEST_F(RecordingTargetTest, ARecordingThatCannotBeWrittenWholeIsAFailure) {
  const std::string path = folder_ + "/cut.script";
  // The size limit and the ignored signal hold for a whole process, so a child takes them on and
  // the test runner does not. It leaves through _exit, which skips the fixture's destructor and so
  // keeps the folder for the parent.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A file that may not grow past 64 bytes, as on a disk that fills up mid-session.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64, 64};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
    InputRecorder recorder;
    if (!recorder.Open(path, nullptr)) _exit(4);
    for (int i = 0; i < 200; ++i) {
      recorder.Press({1, 2, 0});
      recorder.Release();
      recorder.EndFrame(0.1 * (i + 1));
    }
    std::string error;
    const bool closed = recorder.Close(&error);
    // 0 means that Close failed with a message starting as expected, 1 that it did not; 3 and 4
    // above mark a setup that failed earlier.
    _exit(!closed && error.find("cannot write the recording " + path) == 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the close said the recording was written whole";
}

}  // namespace
}  // namespace engine::sdl
