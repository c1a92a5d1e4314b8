#include "platform/prefs/prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/trace.h"
#include "platform/prefs/sqlite_prefs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A folder of its own for each test, emptied first.
class PrefsTest : public ::testing::Test {
 protected:
  PrefsTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    folder_ = fs::temp_directory_path() / ("cakeparty_prefs_" + name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    path_ = (folder_ / "prefs.db").string();
  }
  ~PrefsTest() override { fs::remove_all(folder_); }

  std::unique_ptr<Prefs> Open(const std::string& path) {
    return OpenSqlitePrefs(path, [this](const std::string& line) { log_.push_back(line); });
  }
  std::unique_ptr<Prefs> Open() { return Open(path_); }

  fs::path folder_;
  std::string path_;
  std::vector<std::string> log_;
};

TEST_F(PrefsTest, MissingKeyReadsZeroOrTheDefault) {
  auto prefs = Open();
  EXPECT_EQ(prefs->GetInt("sound"), 0);
  EXPECT_EQ(prefs->GetInt("sound", 1), 1);
  EXPECT_FALSE(prefs->HasKey("sound"));
  prefs->SetInt("sound", 0);
  EXPECT_TRUE(prefs->HasKey("sound"));
  EXPECT_EQ(prefs->GetInt("sound", 1), 0);
  EXPECT_TRUE(log_.empty());
}

TEST_F(PrefsTest, ValuesSurviveARestart) {
  {
    auto prefs = Open();
    prefs->SetInt("privacy_accepted", 1);
    prefs->SetInt("cakes_unlocked", 3);
    prefs->SetInt("cakes_unlocked", 4);
    prefs->SetInt("balance", -20);
  }
  auto prefs = Open();
  EXPECT_EQ(prefs->GetInt("privacy_accepted"), 1);
  EXPECT_EQ(prefs->GetInt("cakes_unlocked"), 4);
  EXPECT_EQ(prefs->GetInt("balance"), -20);
  EXPECT_EQ(prefs->GetInt("other", 9), 9);
  EXPECT_TRUE(log_.empty());
}

TEST_F(PrefsTest, EachWriteIsInTheDatabaseWhenSetIntReturns) {
  auto prefs = Open();
  prefs->SetInt("level", 2);
  // A second connection sees the write while the first is still open: it was committed.
  auto other = Open();
  EXPECT_EQ(other->GetInt("level"), 2);
  EXPECT_TRUE(fs::exists(path_ + "-wal"));
}

TEST_F(PrefsTest, CreatesMissingFolders) {
  const std::string deep = (folder_ / "a" / "b" / "prefs.db").string();
  Open(deep)->SetInt("x", 5);
  EXPECT_EQ(Open(deep)->GetInt("x"), 5);
  EXPECT_TRUE(log_.empty());
}

TEST_F(PrefsTest, DatabaseWithOtherTablesIsAdopted) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE scores(name TEXT); INSERT INTO scores VALUES('x')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  Open()->SetInt("x", 1);
  EXPECT_EQ(Open()->GetInt("x"), 1);
  EXPECT_TRUE(log_.empty());
  EXPECT_FALSE(fs::exists(path_ + ".corrupt-1"));
}

// Contents of the prefs file that are not a readable database of ours.
struct UnreadableCase {
  const char* name;
  std::string (*make)(const std::string& path);  // writes the file, returns its bytes
};

std::string Garbage(const std::string& path) {
  std::string bytes;
  for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>((i * 7919 + 13) % 251));
  WriteBytes(path, bytes);
  return bytes;
}

// A database of ours with enough rows for several pages, cut off after `keep` bytes.
std::string Truncated(const std::string& path, std::size_t keep) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL); BEGIN",
               nullptr, nullptr, nullptr);
  for (int i = 0; i < 400; ++i) {
    const std::string insert = "INSERT INTO prefs VALUES('key_number_" + std::to_string(i) + "', " +
                               std::to_string(i) + ")";
    sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  std::string bytes = ReadBytes(path).substr(0, keep);
  WriteBytes(path, bytes);
  return bytes;
}

std::string OtherShape(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, amount REAL)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return ReadBytes(path);
}

class PrefsUnreadableTest : public PrefsTest,
                            public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(PrefsUnreadableTest, FileIsMovedAsideWithOneLogLineAndTheStoreWorks) {
  const std::string bytes = GetParam().make(path_);
  WriteBytes(path_ + ".corrupt-1", "an earlier casualty");
  {
    auto prefs = Open();
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("\"" + path_ + "\" was not a readable preferences database"),
              std::string::npos)
        << log_[0];
    EXPECT_NE(log_[0].find("moved it to \"" + path_ + ".corrupt-2\" and started from defaults"),
              std::string::npos)
        << log_[0];
    EXPECT_EQ(prefs->GetInt("key_number_3", -1), -1);
    prefs->SetInt("sound", 1);
  }
  EXPECT_TRUE(ReadBytes(path_ + ".corrupt-2") == bytes) << "the moved file was changed";
  EXPECT_EQ(ReadBytes(path_ + ".corrupt-1"), "an earlier casualty");
  EXPECT_EQ(Open()->GetInt("sound"), 1);
  EXPECT_EQ(log_.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsUnreadableTest,
    ::testing::Values(UnreadableCase{"Garbage", Garbage},
                      UnreadableCase{"CutInsideTheHeader",
                                     [](const std::string& p) { return Truncated(p, 60); }},
                      UnreadableCase{"CutAfterTheFirstPages",
                                     [](const std::string& p) { return Truncated(p, 6000); }},
                      UnreadableCase{"PrefsTableOfAnotherShape", OtherShape}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, UnwritableLocationKeepsWorkingInMemory) {
  // A regular file where the folder should be: nothing can be created below it.
  WriteBytes(folder_ / "blocker", "x");
  auto prefs = Open((folder_ / "blocker" / "data" / "prefs.db").string());
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("cannot open"), std::string::npos) << log_[0];
  EXPECT_NE(log_[0].find("kept in memory"), std::string::npos) << log_[0];
  EXPECT_EQ(prefs->GetInt("sound", 1), 1);
  prefs->SetInt("sound", 0);
  EXPECT_EQ(prefs->GetInt("sound", 1), 0);
  EXPECT_EQ(log_.size(), 1u);
}

TEST(TracedPrefsTest, TellsTheTraceOfEachWrite) {
  Trace trace;
  std::vector<nlohmann::json> events;
  trace.Listen([&](const nlohmann::json& e) { events.push_back(e); });
  TracedPrefs prefs(std::make_unique<MemoryPrefs>(), trace);
  prefs.SetInt("privacy_accepted", 1);
  EXPECT_EQ(prefs.GetInt("privacy_accepted"), 1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0],
            (nlohmann::json{{"event", "pref"}, {"key", "privacy_accepted"}, {"value", 1}}));
}

}  // namespace
}  // namespace engine
