/*
 * Checks the monkey mode from two sides: how its command line is parsed, and what whole runs print
 * and return. The run tests go through one helper that loads an assets folder, plays from a seed
 * for a number of events and hands back the report and the exit code. They judge a run by those
 * two results alone, so the wording of the report is part of what they pin.
 */
#include "app/monkey.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "game/game_types.h"
#include "platform/assets/assets.h"
#include "platform/core/type_registry.h"
#include "platform/runtime/runtime.h"
#include "tests/unit/options_case.h"

namespace cakeparty {
namespace {

struct MonkeyOptionsCase {
  std::vector<std::string> args;
  long events;
  const char* error;  // empty when the command line is fine
};

TEST(MonkeyOptionsTest, TakesEventsWithSeedAndScene) {
  const MonkeyOptionsCase cases[] = {
      {{"--monkey", "500", "--seed", "3", "--scene", "CakeBaking"}, 500, ""},
      {{"--monkey", "0"}, 0, "--monkey needs a whole number of events above zero"},
      {{"--monkey", "many"}, 0, "--monkey needs a whole number of events above zero"},
      {{"--monkey"}, 0, "--monkey needs a number of events"},
      {{"--monkey", "5", "--headless", "--script", "a.script"}, 0, "--headless cannot be combined"},
  };
  for (const MonkeyOptionsCase& c : cases) {
    const std::optional<Options> options = testing::ParseCase(c.args, c.error);
    // ParseCase gives nothing for a row that expects an error, so only the first row gets past
    // here. The seed and scene below are literals: another good row would also need seed 3 and
    // CakeBaking.
    if (!options) continue;
    const std::string line = testing::CommandLine(c.args);
    EXPECT_EQ(options->mode, Options::Mode::kMonkey) << line;
    EXPECT_EQ(options->monkey_events, c.events) << line;
    EXPECT_EQ(options->seed, 3u) << line;
    EXPECT_EQ(options->scene, "CakeBaking") << line;
  }
}

class MonkeyTest : public ::testing::Test {
 protected:
  // The fixture is built anew for each test, so the types go once into a fresh registry that every
  // Play of that test shares.
  MonkeyTest() {
    engine::RegisterPlatformTypes(types_);
    game::RegisterGameTypes(types_);
  }

  // The report, and the exit code in `code`.
  std::string Play(const std::string& folder, long events, std::uint64_t seed, int& code) {
    std::unique_ptr<engine::Assets> assets = engine::Assets::Load(folder);
    MonkeyOptions options;
    options.events = events;
    options.seed = seed;
    std::ostringstream out;
    code = Monkey(types_, *assets, options, out).Run();
    return out.str();
  }

  engine::TypeRegistry types_;
};

// Too few events to reach every scene (which fails the run): the report is compared whole.
TEST_F(MonkeyTest, TheSameSeedPlaysTheSameGame) {
  int first_code = -1, second_code = -1, other_code = -1;
  // Wall time differs even between equal runs, so it is cut before comparing: "x in 1.25 s, y"
  // becomes "x, y".
  auto without_wall_time = [](const std::string& report) {
    return std::regex_replace(report, std::regex(" in [0-9.]+ s,"), ",");
  };
  std::string first = without_wall_time(Play(CAKEPARTY_ASSETS_DIR, 300, 7, first_code));
  std::string second = without_wall_time(Play(CAKEPARTY_ASSETS_DIR, 300, 7, second_code));
  std::string other = without_wall_time(Play(CAKEPARTY_ASSETS_DIR, 300, 8, other_code));
  EXPECT_EQ(first_code, second_code);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
  EXPECT_NE(first.find("monkey: 300 events, seed 7, "), std::string::npos) << first;
}

TEST_F(MonkeyTest, ASceneWithNoButtonAndNoWayBackIsStuck) {
  int code = -1;
  std::string report =
      Play(std::string(CAKEPARTY_SOURCE_DIR) + "/tests/scenes/monkey_trap", 5000, 1, code);
  EXPECT_EQ(code, 1) << report;
  EXPECT_NE(report.find("FAILED after"), std::string::npos) << report;
  // The adjacent literals join into one string, so scene name and press count must match exactly.
  EXPECT_NE(report.find("expected in scene \"Trap\" a button that takes a press, or the back key "
                        "to lead to MainMenu; found no button answering and 4 presses of the back "
                        "key leaving the game in scene \"Trap\""),
            std::string::npos)
      << report;
}

}  // namespace
}  // namespace cakeparty
