#include "platform/prefs/sqlite_prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;

// How long a game waits on another that holds the database, as when two start at once.
constexpr int kBusyTimeoutMs = 5000;

std::string Message(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// What the file holds is not our database, as opposed to a lock, a permission or a full disk,
// which say nothing about the file's contents.
bool MeansUnusable(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:  // the schema: no such column, no key to update on
      return true;
    default:
      return false;
  }
}

void Fail(sqlite3* db, int rc, SqlitePrefs::OpenError& error) {
  error.message = Message(db);
  error.unusable = MeansUnusable(rc);
  error.busy = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

// Runs one statement with no parameters, calling `row` for each result row.
bool Exec(sqlite3* db, const char* sql, SqlitePrefs::OpenError& error,
          const std::function<void(sqlite3_stmt*)>& row = {}) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
      if (row) row(statement);
    }
  }
  if (rc != SQLITE_DONE && rc != SQLITE_OK) {
    Fail(db, rc, error);
    sqlite3_finalize(statement);
    return false;
  }
  sqlite3_finalize(statement);
  return true;
}

// The file and its WAL companions moved to "<path>.corrupt-<n>" with the first free n; the
// new name, or "" if the move failed.
std::string MoveAside(const std::string& path) {
  std::error_code ec;
  for (int n = 1;; ++n) {
    std::string aside = path + ".corrupt-" + std::to_string(n);
    if (fs::exists(aside, ec) || ec) {
      if (ec) return "";
      continue;
    }
    fs::rename(path, aside, ec);
    if (ec) return "";
    // A stale log must not be replayed into the fresh database.
    for (const char* suffix : {"-wal", "-shm"}) {
      if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
    }
    return aside;
  }
}

// `path` as a URI telling SQLite that nothing changes the file while it is open, so that it
// reads a WAL database without the shared-memory file it could not create.
std::string ImmutableUri(const std::string& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  std::string uri = ec ? "file:" : "file://";
  for (char c : (ec ? fs::path(path) : absolute).generic_string()) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

// Text from the file as one short line of the log: control characters (a newline in a key)
// shown as '?', long texts cut.
std::string Printable(std::string text, std::size_t longest = 40) {
  if (text.size() > longest) text = text.substr(0, longest) + "...";
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return text;
}

// The first few items and how many more, on one line.
std::string Summary(const std::vector<std::string>& items) {
  constexpr std::size_t kShown = 3;
  std::string line;
  for (std::size_t i = 0; i < items.size() && i < kShown; ++i) {
    line += (i ? "; " : "") + Printable(items[i], 120);
  }
  if (items.size() > kShown) line += "; and " + std::to_string(items.size() - kShown) + " more";
  return line;
}

std::string ColumnText(sqlite3_stmt* row, int column) {
  const unsigned char* text = sqlite3_column_text(row, column);
  return text ? reinterpret_cast<const char*>(text) : "";
}

// A stored value as the log shows it.
std::string Shown(sqlite3_stmt* row, int column) {
  switch (sqlite3_column_type(row, column)) {
    case SQLITE_NULL:
      return "NULL";
    case SQLITE_BLOB:
      return "a blob";
    case SQLITE_TEXT:
      return "'" + Printable(ColumnText(row, column)) + "'";
    default:
      return ColumnText(row, column);
  }
}

// SQLite's type affinity rules, as far as the shape check needs them.
bool HasIntegerAffinity(const std::string& type) {
  return sqlite3_strlike("%INT%", type.c_str(), 0) == 0;
}
bool HasTextAffinity(const std::string& type) {
  return !HasIntegerAffinity(type) && (sqlite3_strlike("%CHAR%", type.c_str(), 0) == 0 ||
                                       sqlite3_strlike("%CLOB%", type.c_str(), 0) == 0 ||
                                       sqlite3_strlike("%TEXT%", type.c_str(), 0) == 0);
}

}  // namespace

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const std::string& path, const PrefsLog& log,
                                               OpenError& error, Access access) {
  std::unique_ptr<SqlitePrefs> prefs;
  if (access == Access::kReadWrite) {
    prefs = OpenAs(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, log, error, access);
  } else {
    prefs = OpenAs(path, SQLITE_OPEN_READONLY, log, error, access);
    // With no log beside it, or an empty one (what an open that failed on a full disk leaves),
    // the file alone holds every value, so nothing is missed by reading it as it stands.
    std::error_code ec;
    const uintmax_t log_size = fs::file_size(path + "-wal", ec);
    if (!prefs && !error.unusable && (ec || log_size == 0)) {
      prefs =
          OpenAs(ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, log, error, access);
    }
  }
  if (prefs && !prefs->ignored_.empty() && log) {
    log("prefs: \"" + path + "\": " + std::to_string(prefs->ignored_.size()) +
        " stored values are not whole numbers from -2147483648 to 2147483647 and read as not "
        "set: " +
        Summary(prefs->ignored_));
  }
  return prefs;
}

std::unique_ptr<SqlitePrefs> SqlitePrefs::OpenAs(const std::string& name, int flags,
                                                 const PrefsLog& log, OpenError& error,
                                                 Access access) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    Fail(db, rc, error);
    sqlite3_close(db);
    return nullptr;
  }
  std::unique_ptr<SqlitePrefs> prefs(new SqlitePrefs(db, log));
  // SQLite falls back to reading a file it may not write; every write would then fail.
  if (access == Access::kReadWrite && sqlite3_db_readonly(db, "main") == 1) {
    error = {"the file is read-only", false};
    return nullptr;
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Another game setting up the same new database holds the lock that switching it to WAL
  // takes, and SQLite does not wait on that one: the setup is tried again until it is through.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
  while (!prefs->Prepare(access, error)) {
    if (!error.busy || std::chrono::steady_clock::now() >= give_up) return nullptr;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return prefs;
}

bool SqlitePrefs::Prepare(Access access, OpenError& error) {
  // From the start each time, since a setup that met a lock is tried again.
  values_.clear();
  ignored_.clear();
  sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  error = {};
  // Reading the header and every page is what tells garbage or a cut-off file from a database.
  // SQLite lists the damage one problem a line, up to a hundred of them.
  std::vector<std::string> check;
  bool readable = Exec(db_, "PRAGMA quick_check", error, [&](sqlite3_stmt* row) {
    std::string text = ColumnText(row, 0);
    for (std::size_t start = 0, end; start <= text.size(); start = end + 1) {
      end = std::min(text.find('\n', start), text.size());
      std::string line = text.substr(start, end - start);
      if (!line.empty() && line.rfind("*** in database", 0) != 0) check.push_back(line);
    }
  });
  if (!readable) return false;
  if (check != std::vector<std::string>{"ok"}) {
    error = {"integrity check: " + Summary(check), true};
    return false;
  }
  // A "prefs" table of this store's shape is checked before anything is written, so that a
  // file moved aside keeps the bytes it had.
  bool has_table = false;
  if (!Exec(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", error,
            [&](sqlite3_stmt*) { has_table = true; })) {
    return false;
  }
  if (has_table && (!CheckShape(error) || !LoadValues(error))) return false;
  if (access == Access::kReadOnly) return true;
  if (has_table && !PrepareUpsert(error)) return false;
  if (!Exec(db_, "PRAGMA journal_mode=WAL", error) ||
      !Exec(db_, "PRAGMA synchronous=FULL", error) ||
      !Exec(db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)",
            error)) {
    return false;
  }
  return has_table || PrepareUpsert(error);
}

bool SqlitePrefs::CheckShape(OpenError& error) {
  // The columns SetInt writes and no others: a column more that takes no NULL and has no
  // default would fail every write, and values kept as text or reals would not read back.
  std::vector<std::string> columns;
  bool key = false;
  bool value = false;
  bool readable = Exec(db_, "PRAGMA table_info(prefs)", error, [&](sqlite3_stmt* row) {
    const std::string name = ColumnText(row, 1);
    const std::string type = ColumnText(row, 2);
    const int primary_key = sqlite3_column_int(row, 5);
    columns.push_back(name + (type.empty() ? "" : " " + type) +
                      (primary_key ? " PRIMARY KEY" : "") +
                      (sqlite3_column_int(row, 3) ? " NOT NULL" : ""));
    if (sqlite3_stricmp(name.c_str(), "key") == 0) {
      key = primary_key == 1 && HasTextAffinity(type);
    } else if (sqlite3_stricmp(name.c_str(), "value") == 0) {
      value = primary_key == 0 && HasIntegerAffinity(type);
    }
  });
  if (!readable) return false;
  if (columns.size() == 2 && key && value) return true;
  std::string found;
  for (const std::string& column : columns) found += (found.empty() ? "" : ", ") + column;
  error = {"its prefs table is (" + Printable(found, 200) +
               "), not (key TEXT PRIMARY KEY, value INTEGER NOT NULL)",
           true};
  return false;
}

bool SqlitePrefs::LoadValues(OpenError& error) {
  return Exec(db_, "SELECT key, value FROM prefs", error, [&](sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 0) == SQLITE_NULL) return;
    const std::string key = ColumnText(row, 0);
    if (sqlite3_column_type(row, 1) == SQLITE_INTEGER) {
      const sqlite3_int64 value = sqlite3_column_int64(row, 1);
      if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
        values_[key] = static_cast<int>(value);
        return;
      }
    }
    ignored_.push_back("\"" + Printable(key) + "\" = " + Shown(row, 1));
  });
}

bool SqlitePrefs::PrepareUpsert(OpenError& error) {
  // Fails on a "prefs" table of another shape: no unique key to update on.
  const char* upsert =
      "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
      "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
  int rc = sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
  if (rc != SQLITE_OK) {
    Fail(db_, rc, error);
    return false;
  }
  return true;
}

SqlitePrefs::~SqlitePrefs() {
  sqlite3_finalize(upsert_);
  sqlite3_close(db_);
}

int SqlitePrefs::GetInt(const std::string& key, int default_value) const {
  auto it = values_.find(key);
  return it == values_.end() ? default_value : it->second;
}

bool SqlitePrefs::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void SqlitePrefs::SetInt(const std::string& key, int value) {
  values_[key] = value;
  if (!upsert_) return;  // opened read-only, which was logged then
  sqlite3_reset(upsert_);
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(upsert_, 2, value);
  int rc = sqlite3_step(upsert_);
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  if (rc != SQLITE_DONE && !write_failed_) {
    write_failed_ = true;
    if (log_) {
      log_("prefs: cannot save \"" + key + "\" (" + Message(db_) +
           "); preferences are kept in memory until the game closes");
    }
  }
}

std::unique_ptr<Prefs> OpenSqlitePrefs(const std::string& path, const PrefsLog& log) {
  auto say = [&](const std::string& line) {
    if (log) log(line);
  };
  std::error_code ec;
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);

  SqlitePrefs::OpenError error;
  if (std::unique_ptr<SqlitePrefs> prefs = SqlitePrefs::Open(path, log, error)) return prefs;

  // A folder or file that cannot be written still holds the player's choices (the consent
  // among them): read them, and keep what changes for this run.
  if (!error.unusable && fs::is_regular_file(path, ec)) {
    SqlitePrefs::OpenError read_error;
    if (std::unique_ptr<SqlitePrefs> prefs =
            SqlitePrefs::Open(path, log, read_error, SqlitePrefs::Access::kReadOnly)) {
      say("prefs: cannot write \"" + path + "\" (" + error.message +
          "); read the stored preferences, and changes are kept in memory until the game closes");
      return prefs;
    }
    if (read_error.unusable) error = read_error;
  }

  if (error.unusable && fs::is_regular_file(path, ec)) {
    const std::string aside = MoveAside(path);
    if (aside.empty()) {
      say("prefs: \"" + path + "\" is not a readable preferences database (" + error.message +
          ") and cannot be moved aside; preferences are kept in memory until the game closes");
      return std::make_unique<MemoryPrefs>();
    }
    SqlitePrefs::OpenError fresh_error;
    if (std::unique_ptr<SqlitePrefs> prefs = SqlitePrefs::Open(path, log, fresh_error)) {
      say("prefs: \"" + path + "\" was not a readable preferences database (" + error.message +
          "); moved it to \"" + aside + "\" and started from defaults");
      return prefs;
    }
    error = fresh_error;
  }
  say("prefs: cannot open \"" + path + "\" (" + error.message +
      "); preferences are kept in memory until the game closes");
  return std::make_unique<MemoryPrefs>();
}

}  // namespace engine
