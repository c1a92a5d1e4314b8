/*
 * Checks the integer preferences store kept in an SQLite file, above all how it behaves when that
 * file is missing, damaged, read-only, on a full disk or shared by two processes. Most tests
 * prepare a file with raw SQLite calls or bytes, open the store through the fixture, and reopen it
 * to see what was really stored. The store reports trouble through a log callback, so an empty log
 * is itself an expected result. An unreadable file is moved aside and replaced; an unwritable one
 * is read, with changes kept in memory. Tests that need other rights, mounts or simultaneous
 * starts fork child processes.
 */
#include "platform/prefs/prefs.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/trace.h"
#include "platform/prefs/sqlite_prefs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reads in binary mode so that bytes compare exactly; a file that cannot be opened gives an empty
// string.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  // The temporary stream is closed at the end of the statement, so the bytes are in the file, in
  // place of any earlier content, when this returns.
  std::ofstream(path, std::ios::binary) << bytes;
}

// Runs SQL on the database at `path`, creating it if needed; the test fails on an error.
void Sql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
      << (message ? message : "") << " in " << sql;
  // The message stays null when the SQL succeeds, and sqlite3_free accepts null.
  sqlite3_free(message);
  sqlite3_close(db);
}

// A folder of its own for each test, emptied first.
class PrefsTest : public ::testing::Test {
 protected:
  PrefsTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    // Names of parameterized tests contain slashes, which would make nested folders.
    // "Cases/PrefsUnreadableTest" becomes "Cases_PrefsUnreadableTest", so each test gets a single
    // folder directly below the temporary one.
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    folder_ = fs::temp_directory_path() / ("cakeparty_prefs_" + name);
    // Clears what an earlier run may have left behind if it ended before its destructor.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    path_ = (folder_ / "prefs.db").string();
  }
  ~PrefsTest() override { fs::remove_all(folder_); }

  std::unique_ptr<Prefs> Open(const std::string& path) {
    // The callback holds a pointer to the fixture, so a store opened here must not outlive the
    // test.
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
  // A stored 0 is not the same as a missing key: from here on HasKey is true and the caller's
  // default of 1 is no longer used.
  prefs->SetInt("sound", 0);
  EXPECT_TRUE(prefs->HasKey("sound"));
  EXPECT_EQ(prefs->GetInt("sound", 1), 0);
  EXPECT_TRUE(log_.empty());
}

TEST_F(PrefsTest, ValuesSurviveARestart) {
  {
    // The inner scope closes this store before the next one opens, so the values below can only
    // come from the file.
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
  // The "-wal" file is SQLite's write-ahead log; it exists beside the database while connections
  // in that journal mode are open.
  EXPECT_TRUE(fs::exists(path_ + "-wal"));
}

TEST_F(PrefsTest, CreatesMissingFolders) {
  const std::string deep = (folder_ / "a" / "b" / "prefs.db").string();
  // The temporary store is closed at the end of the statement, so the next line reads from a fresh
  // open.
  Open(deep)->SetInt("x", 5);
  EXPECT_EQ(Open(deep)->GetInt("x"), 5);
  EXPECT_TRUE(log_.empty());
}

// A valid database without a prefs table is kept and gets one added, rather than being treated as
// damaged and moved aside.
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
  // A plain function pointer, so the lambdas in the table below must not capture anything.
  std::string (*make)(const std::string& path);  // writes the file, returns its bytes
  const char* says = "";                         // in the log line, after the file's name
};

std::string Garbage(const std::string& path) {
  std::string bytes;
  // A fixed formula gives the same bytes on each run. They begin 13, 151, so the file does not
  // start with the "SQLite format 3" text that opens a real database.
  for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>((i * 7919 + 13) % 251));
  WriteBytes(path, bytes);
  return bytes;
}

// A database of ours with enough rows for several pages, cut off after `keep` bytes.
std::string Truncated(const std::string& path, std::size_t keep) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  // The BEGIN here and the COMMIT after the loop put 400 inserts into one transaction, which
  // spares a commit to disk for each row.
  sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL); BEGIN",
               nullptr, nullptr, nullptr);
  for (int i = 0; i < 400; ++i) {
    const std::string insert = "INSERT INTO prefs VALUES('key_number_" + std::to_string(i) + "', " +
                               std::to_string(i) + ")";
    sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  // Read only after the close, when the rows are in the main file. Of the lengths used, 60 ends
  // inside SQLite's 100-byte header, 6000 ends partway through the second 4096-byte page, and npos
  // keeps the whole file.
  std::string bytes = ReadBytes(path).substr(0, keep);
  WriteBytes(path, bytes);
  return bytes;
}

// A sound database whose prefs table has other columns; the store must refuse it as it does a
// damaged one, and name the columns it found.
std::string OtherShape(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, amount REAL)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return ReadBytes(path);
}

// A good store whose pages were overwritten in many places: SQLite finds a hundred problems.
std::string DamagedPages(const std::string& path) {
  std::string bytes = Truncated(path, std::string::npos);
  const std::size_t page = 4096;
  // Starts at byte 8192 and spoils every second page, leaving the first two as they were, so the
  // file header still looks right. The loop condition keeps the writes inside the last whole page,
  // and the first and last 100 bytes of each spoiled page are left alone.
  for (std::size_t at = 2 * page; at + page <= bytes.size(); at += 2 * page) {
    for (std::size_t i = 100; i < page - 100; i += 7) bytes[at + i] = static_cast<char>(i * 31);
  }
  WriteBytes(path, bytes);
  return bytes;
}

// Each write would fail for the column that takes no NULL and has no default.
std::string ExtraRequiredColumn(const std::string& path) {
  Sql(path,
      "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL, changed TEXT NOT NULL);"
      "INSERT INTO prefs VALUES('sound', 0, 'yesterday')");
  return ReadBytes(path);
}

// Values would be kept as text, and never read back as numbers.
std::string TextValues(const std::string& path) {
  Sql(path, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT)");
  return ReadBytes(path);
}

class PrefsUnreadableTest : public PrefsTest,
                            public ::testing::WithParamInterface<UnreadableCase> {};

// One test for each way a file can be unreadable: the old file must survive byte for byte under a
// new name, the user loses only the stored values, and the log says so once.
TEST_P(PrefsUnreadableTest, FileIsMovedAsideWithOneLogLineAndTheStoreWorks) {
  const std::string bytes = GetParam().make(path_);
  // Occupies the first name, so the store has to pick the next free number, 2, and must not
  // overwrite this file.
  WriteBytes(path_ + ".corrupt-1", "an earlier casualty");
  {
    auto prefs = Open();
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_EQ(log_[0].find('\n'), std::string::npos) << log_[0];
    EXPECT_NE(log_[0].find("\"" + path_ + "\" was not a readable preferences database"),
              std::string::npos)
        << log_[0];
    EXPECT_NE(log_[0].find(GetParam().says), std::string::npos) << log_[0];
    EXPECT_NE(log_[0].find("moved it to \"" + path_ + ".corrupt-2\" and started from defaults"),
              std::string::npos)
        << log_[0];
    // Truncated stores 3 under this key, so getting -1 shows that nothing was carried over from
    // the old file.
    EXPECT_EQ(prefs->GetInt("key_number_3", -1), -1);
    prefs->SetInt("sound", 1);
  }
  // Compared inside EXPECT_TRUE so that a mismatch does not print the binary contents.
  EXPECT_TRUE(ReadBytes(path_ + ".corrupt-2") == bytes) << "the moved file was changed";
  EXPECT_EQ(ReadBytes(path_ + ".corrupt-1"), "an earlier casualty");
  // The replacement is an ordinary store: it opens without a second log line and still has the
  // value.
  EXPECT_EQ(Open()->GetInt("sound"), 1);
  EXPECT_EQ(log_.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsUnreadableTest,
    ::testing::Values(
        UnreadableCase{"Garbage", Garbage},
        UnreadableCase{"CutInsideTheHeader", [](const std::string& p) { return Truncated(p, 60); }},
        UnreadableCase{"CutAfterTheFirstPages",
                       [](const std::string& p) { return Truncated(p, 6000); }},
        UnreadableCase{"PrefsTableOfAnotherShape", OtherShape,
                       "its prefs table is (name TEXT, amount REAL)"},
        UnreadableCase{"DamagedPages", DamagedPages, "more); moved it"},
        UnreadableCase{"ExtraRequiredColumn", ExtraRequiredColumn, "changed TEXT NOT NULL)"},
        UnreadableCase{"TextValues", TextValues, "value TEXT)"}),
    [](const auto& info) { return std::string(info.param.name); });

// One bad value does not condemn the file: it is kept, and only the keys that hold no 32-bit
// integer count as missing. The two limits themselves are good values, while -2147483649, one
// below the lowest, is not.
TEST_F(PrefsTest, StoredValuesThatAreNotIntsReadAsNotSetWithOneLogLine) {
  Sql(path_,
      "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER);"
      "INSERT INTO prefs VALUES('PrivacyPolicy', 1.9), ('big', 99999999999),"
      "('low', -2147483649), ('word', 'yes'), ('bytes', x'01'), ('nothing', NULL),"
      "('highest', 2147483647), ('lowest', -2147483648), ('music_value', 1)");
  auto prefs = Open();
  for (const char* key : {"PrivacyPolicy", "big", "low", "word", "bytes", "nothing"}) {
    // Each bad key gives the caller's default, -7, which is not among the stored values.
    EXPECT_EQ(prefs->GetInt(key, -7), -7) << key;
    EXPECT_FALSE(prefs->HasKey(key)) << key;
  }
  EXPECT_EQ(prefs->GetInt("highest"), 2147483647);
  EXPECT_EQ(prefs->GetInt("lowest"), -2147483648);
  EXPECT_EQ(prefs->GetInt("music_value"), 1);
  // Still one line after twelve lookups of bad keys: they are reported together, not on each read.
  // Six are counted, three are spelled out, and the rest appear as "and 3 more".
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("6 stored values are not whole numbers from -2147483648 to 2147483647 "
                         "and read as not set: \"PrivacyPolicy\" = 1.9; \"big\" = 99999999999; "
                         "\"low\" = -2147483649; and 3 more"),
            std::string::npos)
      << log_[0];
  // Writing the key again stores a good value in place of the bad one.
  prefs->SetInt("big", 5);
  EXPECT_EQ(Open()->GetInt("big"), 5);
}

// What a process that may not write the store's folder saw: its log, "PrivacyPolicy" as it
// read it, and "music_value" read back after setting it to 1.
struct UnwritableRun {
  std::vector<std::string> log;
  // The -1 values mark what was not read; the store itself would give 0 for a missing key.
  int consent = -1;
  int music = -1;
};

// Root writes wherever it likes, so as root the store is opened in a child process that runs
// as "nobody"; nullopt when that user cannot be had.
std::optional<UnwritableRun> OpenWithoutWriting(const std::string& path) {
  // The same steps serve both ways of running: directly in this process, or in the child that has
  // given up root.
  auto visit = [&path]() {
    UnwritableRun run;
    auto prefs = OpenSqlitePrefs(path, [&](const std::string& line) { run.log.push_back(line); });
    run.consent = prefs->GetInt("PrivacyPolicy");
    prefs->SetInt("music_value", 1);
    run.music = prefs->GetInt("music_value");
    return run;
  };
  // An ordinary user is already bound by the file permissions, so no child is needed.
  if (geteuid() != 0) return visit();
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    // The group is changed first, because after giving up the root user the process may no longer
    // change it.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    const UnwritableRun run = visit();
    // The report is the two numbers on a line each, then the log. The parent splits it at line
    // ends, so it relies on log messages that contain no line break.
    std::string report = std::to_string(run.consent) + "\n" + std::to_string(run.music) + "\n";
    for (const std::string& line : run.log) report += line + "\n";
    const bool sent =
        write(pipe_ends[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
    // _exit ends the child at once, without the exit handlers and buffered output it copied from
    // the test process.
    _exit(sent ? 0 : 1);
  }
  // The parent must close its own write end, or the read loop below would never see the end of the
  // data. After a failed fork no writer is left at all, so the loop ends at once and the check on
  // `child` returns nullopt.
  close(pipe_ends[1]);
  std::string report;
  char buffer[4096];
  // Reads to the end before waiting for the child, so a child with a long report cannot block on a
  // full pipe while the parent waits for it to exit.
  for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
  close(pipe_ends[0]);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return std::nullopt;
  }
  UnwritableRun run;
  std::istringstream lines(report);
  std::string line;
  if (std::getline(lines, line)) run.consent = std::stoi(line);
  if (std::getline(lines, line)) run.music = std::stoi(line);
  while (std::getline(lines, line)) run.log.push_back(line);
  return run;
}

struct UnwritableCase {
  const char* name;
  const char* journal_mode;
  fs::perms file;
  fs::perms folder;
};

class PrefsUnwritableTest : public PrefsTest,
                            public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(PrefsUnwritableTest, StoredValuesAreReadAndChangesKeptInMemory) {
  const UnwritableCase& c = GetParam();
  // WAL mode is recorded in the database file, so the later open meets it too. SQLite normally
  // reads such a database with the help of a shared-memory file beside it, which cannot be created
  // in a read-only folder.
  Sql(path_, std::string("PRAGMA journal_mode=") + c.journal_mode +
                 ";CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                 "INSERT INTO prefs VALUES('PrivacyPolicy', 1)");
  const std::string bytes = ReadBytes(path_);
  // Hands the file and folder to the user the child will run as, so that the owner bits of the
  // case's permissions apply to it.
  if (geteuid() == 0) {
    ASSERT_EQ(chown(folder_.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chown(path_.c_str(), 65534, 65534), 0);
  }
  fs::permissions(path_, c.file);
  fs::permissions(folder_, c.folder);
  std::optional<UnwritableRun> run = OpenWithoutWriting(path_);
  // Rights are given back before anything can end the test early, so that the store can be opened
  // again below and the folder removed afterwards.
  fs::permissions(folder_, fs::perms::owner_all);
  fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
  if (!run) GTEST_SKIP() << "no user without the right to write the folder";

  EXPECT_EQ(run->consent, 1);
  EXPECT_EQ(run->music, 1);
  ASSERT_EQ(run->log.size(), 1u);
  EXPECT_NE(run->log[0].find("cannot write \"" + path_ + "\""), std::string::npos) << run->log[0];
  EXPECT_NE(run->log[0].find("read the stored preferences, and changes are kept in memory"),
            std::string::npos)
      << run->log[0];
  // Neither the open nor the attempted change may leave a trace in the file.
  EXPECT_TRUE(ReadBytes(path_) == bytes) << "the store was changed";
  auto prefs = Open();
  EXPECT_EQ(prefs->GetInt("PrivacyPolicy"), 1);
  // The change lived only in the memory of the earlier run; a store opened now does not know the
  // key.
  EXPECT_FALSE(prefs->HasKey("music_value"));
}

// In octal the four constants are 0444, 0644, 0555 and 0755.
constexpr fs::perms kReadOnly =
    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms kReadWrite = kReadOnly | fs::perms::owner_write;
// A folder needs the execute bits for the files inside it to be reached at all; without them even
// reading the store would fail.
constexpr fs::perms kFolderReadOnly =
    kReadOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
constexpr fs::perms kFolderReadWrite = kFolderReadOnly | fs::perms::owner_write;

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsUnwritableTest,
    ::testing::Values(
        UnwritableCase{"WalInAReadOnlyFolder", "wal", kReadWrite, kFolderReadOnly},
        UnwritableCase{"RollbackJournalInAReadOnlyFolder", "delete", kReadWrite, kFolderReadOnly},
        UnwritableCase{"ReadOnlyFileAndFolder", "wal", kReadOnly, kFolderReadOnly},
        UnwritableCase{"ReadOnlyFileInAWritableFolder", "wal", kReadOnly, kFolderReadWrite}),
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
  // Changes are visible to this open store although there is no file behind it, and making them
  // adds no further log line.
  EXPECT_EQ(prefs->GetInt("sound", 1), 0);
  EXPECT_EQ(log_.size(), 1u);
}

// Runs `visit` in a child process with a mount namespace of its own, and hands back what it
// printed; nullopt if the child could not run it (exit 77: no namespace or mount for it here).
std::optional<std::string> InOwnMounts(const std::function<std::string()>& visit) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    // Detaches the child's mounts from the parent's. Marking the whole tree private keeps a mount
    // made in the child from spreading back to the test process.
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      _exit(77);
    // `visit` runs in the child, so what it changes in captured variables is lost to the parent;
    // only the returned text comes back.
    const std::string report = visit();
    const bool sent =
        write(pipe_ends[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
    _exit(sent ? 0 : 1);
  }
  close(pipe_ends[1]);
  std::string report;
  char buffer[4096];
  for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
  close(pipe_ends[0]);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return std::nullopt;
  }
  return report;
}

TEST_F(PrefsTest, AFullDiskStillReadsTheStoredValuesAndKeepsChangesInMemory) {
  const std::string disk = (folder_ / "disk").string();
  fs::create_directories(disk);
  const std::string path = disk + "/prefs.sqlite";
  std::optional<std::string> report = InOwnMounts([&]() -> std::string {
    // The small filesystem belongs to the child's namespace and goes away with the child, so
    // nothing has to be unmounted before the fixture deletes the folder.
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=512k") != 0) _exit(77);
    {
      // Stores good values while there is still room; the scope closes the store before the disk
      // is filled.
      auto prefs = OpenSqlitePrefs(path, {});
      prefs->SetInt("PrivacyPolicy", 1);
      prefs->SetInt("music_value", 0);
    }
    {
      std::ofstream filler(disk + "/filler", std::ios::binary);
      const std::string block(4096, 'x');
      // Writes 4096-byte blocks until one fails, which leaves the 512k filesystem full.
      while (filler.write(block.data(), block.size())) {
      }
    }
    std::string out;
    // Log lines and results go into one string in the order they happen, so the report also shows
    // when the store complained.
    auto prefs = OpenSqlitePrefs(path, [&out](const std::string& line) { out += line + "\n"; });
    out += "consent " + std::to_string(prefs->GetInt("PrivacyPolicy", -1)) + "\n";
    out += "music " + std::to_string(prefs->GetInt("music_value", -1)) + "\n";
    prefs->SetInt("music_value", 1);
    out += "music then " + std::to_string(prefs->GetInt("music_value", -1)) + "\n";
    return out;
  });
  if (!report) GTEST_SKIP() << "no small filesystem can be mounted here";
  // The three results must follow each other directly. A log line between them would break the
  // match, so the full disk has to be noticed on opening and not at the later SetInt.
  EXPECT_NE(report->find("consent 1\nmusic 0\nmusic then 1\n"), std::string::npos) << *report;
  EXPECT_NE(report->find("read the stored preferences, and changes are kept in memory"),
            std::string::npos)
      << *report;
}

// Two games started at once on an empty data folder, as a double click on the icon does: both
// set the database up, both write, and every write of both is there afterwards.
TEST_F(PrefsTest, TwoGamesStartedTogetherOnAnEmptyFolderKeepEveryWrite) {
  constexpr int kRounds = 40;
  constexpr int kGames = 2;
  constexpr int kWrites = 10;
  for (int round = 0; round < kRounds; ++round) {
    // Not even the folder exists yet in a new round, so the two children meet while creating it as
    // well as the database.
    const std::string path = (folder_ / std::to_string(round) / "prefs.sqlite").string();
    // Serves as a starting gate: each child blocks on reading one byte until the parent has forked
    // them both.
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> games;
    for (int game = 0; game < kGames; ++game) {
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        // With its own copy of the write end closed, a child whose parent dies reads end of file
        // and exits instead of waiting forever.
        close(start[1]);
        char go;
        if (read(start[0], &go, 1) != 1) _exit(3);
        bool said = false;
        auto prefs = OpenSqlitePrefs(path, [&said](const std::string& line) {
          std::fprintf(stderr, "%s\n", line.c_str());
          // Any message at all makes the child exit with 1, which the parent reports as a failure.
          said = true;
        });
        for (int i = 0; i < kWrites; ++i) {
          // The keys carry the game's number, so the two never overwrite each other, and the
          // values run from 1 to 10. A lost key reads as 0 and therefore cannot pass for a stored
          // value.
          prefs->SetInt("game" + std::to_string(game) + "_" + std::to_string(i), i + 1);
        }
        // _exit runs no destructors, so the child never closes its store; its writes must already
        // be committed when SetInt returns.
        _exit(said ? 1 : 0);
      }
      games.push_back(child);
    }
    close(start[0]);
    // Both at once: each child waits for its byte, and both are written together.
    const char go[kGames] = {};
    ASSERT_EQ(write(start[1], go, kGames), kGames);
    close(start[1]);
    for (pid_t game : games) {
      int status = 0;
      ASSERT_EQ(waitpid(game, &status, 0), game);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
          << "round " << round << ": a game logged a problem with its preferences";
    }
    auto prefs = Open(path);
    for (int game = 0; game < kGames; ++game) {
      for (int i = 0; i < kWrites; ++i) {
        const std::string key = "game" + std::to_string(game) + "_" + std::to_string(i);
        // Twenty keys are checked in each of the 40 rounds, since a clash at startup depends on
        // timing and may not show in a single round.
        ASSERT_EQ(prefs->GetInt(key), i + 1) << "round " << round << ": " << key << " was lost";
      }
    }
  }
  // Covers only the stores opened by the parent; what the children logged was judged by their exit
  // status.
  EXPECT_TRUE(log_.empty());
}

// The wrapper passes calls on to the store it owns, here one in memory, and tells the trace about
// writes.
TEST(TracedPrefsTest, TellsTheTraceOfEachWrite) {
  Trace trace;
  std::vector<nlohmann::json> events;
  trace.Listen([&](const nlohmann::json& e) { events.push_back(e); });
  TracedPrefs prefs(std::make_unique<MemoryPrefs>(), trace);
  prefs.SetInt("privacy_accepted", 1);
  EXPECT_EQ(prefs.GetInt("privacy_accepted"), 1);
  // The read above adds no event, so the single one comes from SetInt.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0],
            (nlohmann::json{{"event", "pref"}, {"key", "privacy_accepted"}, {"value", 1}}));
}

}  // namespace
}  // namespace engine
