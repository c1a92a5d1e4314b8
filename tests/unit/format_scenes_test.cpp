/*
 * Runs FormatScenes over a small asset folder on disk and checks its exit code, the paths it
 * prints and the bytes it leaves in the files. SetUp writes the folder anew for each test, and Run
 * clears both streams first, so a test may run the formatter twice and read only the second
 * report.
 */
#include "app/format_scenes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/assets/json_file.h"

namespace cakeparty {
namespace {

namespace fs = std::filesystem;

const char kFormatted[] = "{\"objects\": []}\n";
// The same JSON as kFormatted, spread over lines and without a final newline.
const char kDumped[] = "{\n \"objects\": [\n ]\n}";

// An asset folder with a formatted scene, a dumped scene and a dumped prefab.
class FormatScenesTest : public testing::Test {
 protected:
  void SetUp() override {
    // One folder a test: ctest runs them side by side.
    folder_ =
        fs::temp_directory_path() / (std::string("cakeparty_format_scenes_") +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "scenes");
    fs::create_directories(folder_ / "prefabs");
    Write("scenes/Neat.json", kFormatted);
    Write("scenes/Dumped.json", kDumped);
    Write("prefabs/Cake.json", kDumped);
  }
  void TearDown() override { fs::remove_all(folder_); }

  void Write(const std::string& name, const std::string& text) {
    // Binary, so that "\n" is written unchanged on Windows too and files compare byte for byte.
    std::ofstream(folder_ / name, std::ios::binary) << text;
  }
  std::string Read(const std::string& name) {
    return engine::ReadTextFile((folder_ / name).string()).value_or("");
  }
  // Forward slashes on Windows too, to match the reported paths.
  std::string Path(const std::string& name) { return (folder_ / name).generic_string(); }

  int Run(bool check_only, const std::vector<std::string>& paths = {}) {
    out_.str("");
    err_.str("");
    return FormatScenes(folder_.string(), paths, check_only, out_, err_);
  }

  fs::path folder_;
  std::ostringstream out_, err_;
};

TEST_F(FormatScenesTest, CheckNamesTheUnformattedScenesAndPrefabsAndChangesNothing) {
  EXPECT_EQ(Run(true), 1);
  EXPECT_EQ(out_.str(), Path("prefabs/Cake.json") + "\n" + Path("scenes/Dumped.json") + "\n");
  EXPECT_EQ(Read("scenes/Dumped.json"), kDumped);
  EXPECT_EQ(Read("prefabs/Cake.json"), kDumped);
}

TEST_F(FormatScenesTest, RewritesOnlyWhatIsNotFormattedAndThenTheCheckPasses) {
  EXPECT_EQ(Run(false), 0);
  EXPECT_EQ(out_.str(), Path("prefabs/Cake.json") + "\n" + Path("scenes/Dumped.json") + "\n");
  EXPECT_EQ(Read("scenes/Dumped.json"), kFormatted);
  EXPECT_EQ(Run(true), 0);
  EXPECT_EQ(out_.str(), "");
}

TEST_F(FormatScenesTest, GivenPathsReplaceTheAssetFolderAndBrokenFilesAreNamed) {
  Write("scenes/Broken.json", "{\"objects\": [");
  // A broken file makes the result 1 but does not stop the run: Dumped.json, listed after it, is
  // still rewritten and named.
  EXPECT_EQ(Run(false, {Path("scenes/Broken.json"), Path("scenes/Dumped.json"), Path("nowhere")}),
            1);
  EXPECT_EQ(out_.str(), Path("scenes/Dumped.json") + "\n");
  EXPECT_NE(err_.str().find(Path("scenes/Broken.json") + ": not valid JSON at line 1"),
            std::string::npos)
      << err_.str();
  EXPECT_NE(err_.str().find(Path("nowhere") + ": no such file or folder"), std::string::npos);
  // Cake.json is unformatted too, but was not among the given paths.
  EXPECT_EQ(Read("prefabs/Cake.json"), kDumped);
}

}  // namespace
}  // namespace cakeparty
