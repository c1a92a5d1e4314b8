#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "app/script.h"
#include "platform/assets/assets.h"
#include "platform/runtime/runtime.h"

namespace cakeparty {
namespace {

namespace fs = std::filesystem;

// A headless run meets text that is not UTF-8 where nobody checked it: in the name of the
// asset folder and in the bytes of a broken scene file, which its error quotes. The trace
// still prints, line by line, as JSON.
TEST(HeadlessTextTest, BytesThatAreNotUtf8PrintAsReplacementCharacters) {
  const fs::path folder = fs::temp_directory_path() /
                          "cakeparty_as\xff"
                          "sets";
  fs::remove_all(folder);
  fs::create_directories(folder / "scenes");
  std::ofstream(folder / "scenes" / "scenes.json")
      << R"({"scenes": [{"name": "Broken", "file": "Broken.json"}]})";
  std::ofstream(folder / "scenes" / "Broken.json", std::ios::binary) << "\xff\xfe{";

  engine::TypeRegistry types;
  engine::RegisterPlatformTypes(types);
  engine::RuntimeOptions options;
  options.assets = engine::Assets::Load(folder.string());
  options.seed = 1;
  engine::Runtime runtime(types, std::move(options));
  std::ostringstream out;
  HeadlessRunner runner(runtime, out, nullptr);
  ASSERT_TRUE(runtime.Boot().empty());
  EXPECT_EQ(runner.Run(ParseScript("wait 1\n"), "text.script"), 1);
  fs::remove_all(folder);

  std::vector<nlohmann::json> logged;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    nlohmann::json event = nlohmann::json::parse(line);  // throws on bytes that are not UTF-8
    if (event["event"] == "log") logged.push_back(event["line"]);
  }
  ASSERT_EQ(logged.size(), 2u) << out.str();
  const std::string problem = logged[1];
  EXPECT_NE(problem.find("cakeparty_as\uFFFDsets/scenes/Broken.json: not valid JSON"),
            std::string::npos)
      << problem;
  EXPECT_NE(problem.find("last read: '\uFFFD'"), std::string::npos) << problem;
}

}  // namespace
}  // namespace cakeparty
