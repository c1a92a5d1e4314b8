/*
 * Tests which addresses AppServices hands to its URL opener and which it refuses, and how it maps
 * a page address to a path under the asset folder. A fixture lays out a real folder tree with
 * symbolic links and records the events sent to the trace. The tests replace url_opener with a
 * lambda that collects addresses, then compare what was collected with the recorded events, so
 * nothing is launched.
 */
#include "platform/system/app_services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "game/flow/settings.h"
#include "platform/core/trace.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An installed asset folder with its privacy page, a file beside the folder, and a link in the
// folder that leads out of it.
class OpenUrlTest : public ::testing::Test {
 protected:
  // The folder is named after the running test, so tests of this fixture that run at the same time
  // do not share files. Anything left by an interrupted run is removed before the tree is built.
  OpenUrlTest() {
    root_ = fs::temp_directory_path() /
            ("cakeparty_open_url_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    assets_ = root_ / "share" / "cakeparty";
    fs::create_directories(assets_ / "privacy");
    std::ofstream(assets_ / "privacy" / "index.html") << "<p>policy</p>";
    std::ofstream(root_ / "share" / "secret.html") << "<p>not ours</p>";
    // The name starts with that of the asset folder, so a check that compared only the leading
    // characters of the path would wrongly accept files in here.
    fs::create_directories(root_ / "share" / "cakeparty2");
    // With this link, "up/secret.html" is spelled as a path inside the asset folder but resolves
    // to a file outside it.
    fs::create_directory_symlink(root_ / "share", assets_ / "up");
    fs::create_directory_symlink(assets_, root_ / "linked");
    trace_.Listen([this](const nlohmann::json& e) { events_.push_back(e); });
  }
  // remove_all deletes a symbolic link itself and does not follow it, so the link back to the
  // parent folder causes no loop.
  ~OpenUrlTest() override { fs::remove_all(root_); }

  // An absolute POSIX path brings its own leading slash, which gives the three slashes of a file
  // address with an empty host.
  std::string File(const fs::path& path) { return "file://" + path.generic_string(); }

  fs::path root_;
  fs::path assets_;
  Trace trace_;
  std::vector<nlohmann::json> events_;
};

TEST_F(OpenUrlTest, OnlyWebAddressesAndTheGamesOwnPagesReachTheOpener) {
  const std::string policy = game::settings::PrivacyPolicyAddress(assets_.string());
  struct Case {
    std::string address;
    bool opened;
  } cases[] = {
      {game::settings::kMoreGamesAddress, true},
      {game::settings::StoreDetailsAddress(AppServices::kApplicationId), true},
      {"HTTPS://example.org/Cake", true},
      {policy, true},
      {File(assets_ / "privacy" / "index.html"), true},
      {File(assets_) + "/privacy/../privacy/index.html", true},
      {"-x", false},
      {"--help", false},
      {"javascript:alert(1)", false},
      {"http://example.org/", false},
      {"ftp://example.org/", false},
      {"", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--x", false},
      {"file:///etc/passwd", false},
      {File(assets_) + "/../secret.html", false},
      {File(assets_) + "/%2e%2e/secret.html", false},
      {File(assets_ / "up" / "secret.html"), false},
      {File(root_ / "share" / "cakeparty2" / "x.html"), false},
      {File(assets_), false},
      {"file://localhost" + assets_.generic_string() + "/privacy/index.html", false},
      {File(assets_ / "privacy" / "index.html") + "?x=1", false},
      {File(assets_) + "/privacy/index.html%00.txt", false},
      {"file:privacy/index.html", false},
  };
  for (const Case& c : cases) {
    // A fresh object and a cleared event list for each case, so the single event expected below
    // can only come from this address.
    AppServices app(trace_, assets_.string());
    std::vector<std::string> opened;
    app.url_opener = [&](const std::string& address) { opened.push_back(address); };
    events_.clear();
    app.OpenUrl(c.address);
    // Opened or refused, an address leaves exactly one event: "url" when it was passed on, "log"
    // when it was not.
    ASSERT_EQ(events_.size(), 1u) << c.address;
    if (c.opened) {
      // The opener gets the address as it was given, with its capital letters or ".." parts
      // unchanged.
      EXPECT_EQ(opened, std::vector<std::string>{c.address});
      EXPECT_EQ(events_[0], (nlohmann::json{{"event", "url"}, {"address", c.address}}));
    } else {
      EXPECT_TRUE(opened.empty()) << c.address;
      const std::string line = events_[0].value("line", "");
      EXPECT_EQ(events_[0]["event"], "log") << c.address;
      // The address is logged as a JSON string, which writes a newline as \n, so an address cannot
      // split the log line in two.
      EXPECT_EQ(line.find('\n'), std::string::npos) << line;
      EXPECT_EQ(line.rfind("refused to open " + nlohmann::json(c.address).dump(), 0), 0u) << line;
    }
  }
}

// A page opens its copies of the game's own pages at their paths under the asset folder, however
// the address spells the folder; any other address has none.
TEST_F(OpenUrlTest, TheGamesOwnPagesHaveTheirPathUnderTheAssetFolder) {
  // The fixture creates only index.html, so the German page is added here.
  std::ofstream(assets_ / "privacy" / "index.de.html") << "<p>Erklärung</p>";
  const AppServices app(trace_, assets_.string());
  struct Case {
    std::string address;
    std::optional<std::string> path;
  } cases[] = {
      {game::settings::PrivacyPolicyAddress(assets_.string()), "privacy/index.html"},
      {game::settings::PrivacyPolicyAddress(assets_.string(), "de"), "privacy/index.de.html"},
      {File(assets_) + "/privacy/../privacy/index.html", "privacy/index.html"},
      {File(root_ / "linked" / "privacy" / "index.html"), "privacy/index.html"},
      {File(assets_) + "/../secret.html", std::nullopt},
      {File(assets_), std::nullopt},
      {game::settings::kMoreGamesAddress, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(app.OwnPagePath(c.address), c.path) << c.address;
}

TEST_F(OpenUrlTest, AnAddressLongerThanAnyOpenerTakesIsRefusedWithAShortLine) {
  const std::string longest =
      "https://example.org/" + std::string(AppServices::kLongestAddress - 20, 'a');
  AppServices app(trace_, assets_.string());
  std::vector<std::string> opened;
  app.url_opener = [&](const std::string& address) { opened.push_back(address); };
  app.OpenUrl(longest);
  app.OpenUrl(longest + "a");
  app.OpenUrl("https://example.org/" + std::string(200000, 'a'));
  EXPECT_EQ(opened, std::vector<std::string>{longest});
  ASSERT_EQ(events_.size(), 3u);
  // Event 0 belongs to the address that was opened; events 1 and 2 are the refusals.
  for (std::size_t i : {1u, 2u}) {
    const std::string line = events_[i].value("line", "");
    EXPECT_EQ(line.rfind("refused to open an address of ", 0), 0u) << line;
    EXPECT_NE(line.find("none longer than 2048"), std::string::npos) << line;
    // A refused address can have 200020 characters, so the line may give its length but not repeat
    // it.
    EXPECT_LT(line.size(), 200u);
  }
  EXPECT_FALSE(AppServices::IsWebAddress(longest + "a")) << "and a scene naming it is refused";
}

TEST_F(OpenUrlTest, TheOwnPagesAreFoundWhicheverWayTheFolderIsNamed) {
  // The runtime may name its folder through a link or with a trailing separator.
  for (const fs::path& folder : {root_ / "linked", fs::path(assets_.string() + "/")}) {
    AppServices app(trace_, folder.string());
    std::vector<std::string> opened;
    app.url_opener = [&](const std::string& address) { opened.push_back(address); };
    app.OpenUrl(game::settings::PrivacyPolicyAddress(folder.string()));
    // The address uses the real path while the runtime was given another spelling, so comparing
    // the two as plain text would not match.
    app.OpenUrl(game::settings::PrivacyPolicyAddress(assets_.string()));
    EXPECT_EQ(opened.size(), 2u) << folder;
  }
}

// With no folder given there are no own pages, so even a privacy page that exists on disk is
// refused, while web addresses still open.
TEST_F(OpenUrlTest, WithoutAnAssetFolderNoFileIsOpened) {
  AppServices app(trace_);
  std::vector<std::string> opened;
  app.url_opener = [&](const std::string& address) { opened.push_back(address); };
  app.OpenUrl(game::settings::PrivacyPolicyAddress(assets_.string()));
  app.OpenUrl(game::settings::kMoreGamesAddress);
  EXPECT_EQ(opened, std::vector<std::string>{game::settings::kMoreGamesAddress});
}

}  // namespace
}  // namespace engine
